#pragma once
// Checked handles to scene objects and components.
//
// A Ref<T> never dangles: every scene object and component owns a Lifetime token that outlives
// it, and a Ref reads as none once the token says its target is gone. Store a Ref in any field
// that is kept across frames (a target, an attacker, a spawn point, an `Instance` pointer), and
// test it again after every wait of a timed routine.
#include <cassert>
#include <memory>
#include <type_traits>

namespace platform {

struct Lifetime {
    bool alive = true;
};
using LifetimeToken = std::shared_ptr<Lifetime>;

class SceneObject;
class Component;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p);  // T derives from HasLifetime (below), whose token the Ref keeps
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : token_(o.token()), ptr_(o.raw()) {}

    // The target, or nullptr once it is destroyed.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref used after its target was destroyed (or was never set)");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    // Identity comparison; a destroyed target compares equal to none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    const LifetimeToken& token() const { return token_; }
    T* raw() const { return ptr_; }

private:
    LifetimeToken token_;
    T* ptr_ = nullptr;
};

// Both SceneObject and Component derive from this, so Ref<T> can be built from a raw pointer.
class HasLifetime {
public:
    HasLifetime() : lifetime_(std::make_shared<Lifetime>()) {}
    HasLifetime(const HasLifetime&) = delete;
    HasLifetime& operator=(const HasLifetime&) = delete;
    virtual ~HasLifetime() { lifetime_->alive = false; }
    const LifetimeToken& lifetimeToken() const { return lifetime_; }
    bool isAlive() const { return lifetime_->alive; }

protected:
    void markDead() { lifetime_->alive = false; }

private:
    LifetimeToken lifetime_;
};

template <class T>
Ref<T>::Ref(T* p) {
    if (p) {
        token_ = static_cast<const HasLifetime*>(p)->lifetimeToken();
        ptr_ = p;
    }
}

// A checked pointer to a record that lives inside a scene object or component (a weapon's
// motion record handed to its firearm, say). It reads as none once that owner is destroyed, so
// it is safe to keep across frames; the owner must really hold the record.
template <class T>
class MemberRef {
public:
    MemberRef() = default;
    MemberRef(std::nullptr_t) {}
    MemberRef(const HasLifetime& owner, T& member) : token_(owner.lifetimeToken()), ptr_(&member) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "MemberRef used after its owner was destroyed (or was never set)");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }
    friend bool operator==(const MemberRef& a, const T* b) { return a.get() == b; }

private:
    LifetimeToken token_;
    T* ptr_ = nullptr;
};

}  // namespace platform
