#pragma once
// Field declarations: one description per component or record type, read by the level loader,
// the JSON save serializer, the runner's state dump and clone().
//
//   struct WeaponSounds {
//       float volume = 1.0f;
//       std::vector<Ref<AudioClip>> clips;
//       PLATFORM_TYPE(WeaponSounds) {     // in a public section, usually last
//           FIELD(volume);
//           FIELD(clips);
//       }
//   };
//
// Fields are listed in declaration order; that order is the saved order. Flags:
// - kPrivate: a designer field (level data) that is not public: never written to saves.
// - kRuntime: run-time state, shown in state dumps only: not level data, never saved.
// - kRequired: level data the game reads without a test: a reference must name something, a
//   list must hold at least one element (and no empty reference), a string must not be empty.
//   The level loader refuses a level that leaves a required field unset.
// A type adds rules that span fields with CHECK_RULES(fn), where fn is a const member
// `void fn(platform::CheckReport&) const` that reports each fault by field name; the loader runs
// it after every field of the level is read and before any component hook.
// Components add operations that designer-bound events can call: OPERATION(OpenDoor). An
// operation takes nothing, an int, float, bool or string, a SceneObject* or Ref<SceneObject>, or
// a C* or Ref<C> for a component type C.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Assets.h"
#include "platform/Curve.h"
#include "platform/Hooks.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {

class Component;
class SceneObject;
struct TypeDesc;

enum class FieldKind : std::uint8_t {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Quat,
    Color,
    Curve,
    LayerMask,
    List,
    Record,
    ObjectRef,
    ComponentRef,
    Asset,
    Event,
};

enum FieldFlags : unsigned {
    kNone = 0,
    kPrivate = 1u << 0,
    kRuntime = 1u << 1,
    kRequired = 1u << 2,
};

// Where a type's rules report what they find: a fault rejects the level, a warning is shown.
// `field` is the field's name as written in level data ("Locomotion.walkSpeed" below a record).
class CheckReport {
public:
    virtual void fault(std::string_view field, const std::string& message) = 0;
    virtual void warning(std::string_view field, const std::string& message) = 0;

protected:
    ~CheckReport() = default;
};

struct FieldDesc {
    std::string name;
    const TypeDesc* type = nullptr;
    void* (*access)(void* owner, const unsigned char* member) = nullptr;  // owner -> member address
    alignas(std::max_align_t) unsigned char member[16]{};                 // the member pointer, type-erased
    unsigned flags = kNone;
    void* get(void* owner) const { return access(owner, member); }
    const void* get(const void* owner) const { return access(const_cast<void*>(owner), member); }
    bool saved() const { return (flags & (kPrivate | kRuntime)) == 0; }
    bool levelData() const { return (flags & kRuntime) == 0; }
    bool required() const { return (flags & kRequired) != 0; }
};

// The argument a designer-bound event passes to an operation. An object or component argument is
// a checked handle: the operation gets null once its target is destroyed.
struct EventArg {
    enum class Kind : std::uint8_t { None, Int, Float, String, Bool, Object, Component } kind = Kind::None;
    int i = 0;
    float f = 0;
    std::string s;
    bool b = false;
    Ref<SceneObject> object;
    Ref<Component> component;
};

struct OperationDesc {
    std::string name;
    EventArg::Kind arg = EventArg::Kind::None;
    std::function<void(Component&, const EventArg&)> call;
    // For a component argument: the Ref<C> type of the parameter (which components fit, its name).
    const TypeDesc* argType = nullptr;
};

struct TypeDesc {
    std::string name;
    FieldKind kind = FieldKind::Record;

    // Value operations for every kind.
    void (*copy)(void* dst, const void* src) = nullptr;  // null for components

    // Record / component.
    const TypeDesc* base = nullptr;
    std::vector<FieldDesc> fields;  // own fields only; see allFields()
    std::vector<OperationDesc> operations;
    bool isComponent = false;
    std::uint8_t hooks = 7;                                // per-step hooks the component type overrides
    std::unique_ptr<Component> (*create)() = nullptr;      // components only
    void* (*fromComponent)(Component*) = nullptr;          // Component* -> T* as void*
    std::function<void(const void*, CheckReport&)> rules;  // cross-field rules; may be empty
    // A freshly constructed value (records and components that can be built): its defaults.
    std::shared_ptr<void> (*makeDefault)() = nullptr;

    // List.
    const TypeDesc* element = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*clear)(void* list) = nullptr;
    void* (*append)(void* list) = nullptr;  // appends a freshly constructed element
    void* (*at)(void* list, std::size_t i) = nullptr;

    // Enum.
    int (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int) = nullptr;
    std::vector<std::pair<std::string, int>> enumValues;  // optional names

    // ObjectRef / ComponentRef.
    SceneObject* (*getObject)(const void*) = nullptr;
    void (*setObject)(void*, SceneObject*) = nullptr;
    Component* (*getComponent)(const void*) = nullptr;
    bool (*setComponent)(void*, Component*) = nullptr;  // false when the type does not match
    // For ComponentRef: does the component have the referenced type?
    bool (*accepts)(const Component*) = nullptr;

    // Asset.
    std::string assetKind;
    std::shared_ptr<Asset> (*getAsset)(const void*) = nullptr;
    bool (*setAsset)(void*, std::shared_ptr<Asset>) = nullptr;

    std::vector<const FieldDesc*> allFields() const;  // base fields first, declaration order
    const FieldDesc* findField(std::string_view name) const;
    const OperationDesc* findOperation(std::string_view name) const;
    const char* enumName(int value) const;  // null when unnamed
    bool enumValue(std::string_view name, int& out) const;
};

// A designer-bound event: operations bound in level data plus listeners added by code.
struct EventBinding {
    Ref<Component> target;
    std::string operation;
    EventArg arg;
};

// Copying an event copies its bindings (level data) and never its listeners: those were added by
// code to this event and stay bound to whatever that code captured, so a clone's button must not
// call them. A copy keeps the listeners it already had; a move takes everything.
class Event {
public:
    std::vector<EventBinding> bindings;
    Event() = default;
    Event(const Event& o) : bindings(o.bindings) {}
    Event& operator=(const Event& o) {
        bindings = o.bindings;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size() + bindings.size(); }
    // Calls the bound operations in order (skipping destroyed targets), then the listeners.
    void invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

template <class T>
struct TypeOf;  // TypeOf<T>::get() -> const TypeDesc&

template <class T>
const TypeDesc& typeOf() {
    return TypeOf<std::remove_cv_t<T>>::get();
}

template <class T>
concept Described = requires(T* t) {
    T::kTypeName;
    &T::describe;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDesc& d) : d_(d) {}

    template <class M, class C>
    void field(const char* name, M C::*member, unsigned flags = kNone) {
        static_assert(std::is_base_of_v<C, T>);
        FieldDesc f;
        f.name = name;
        f.type = &typeOf<M>();
        f.flags = flags;
        using MP = M C::*;
        static_assert(sizeof(MP) <= sizeof(f.member) && std::is_trivially_copyable_v<MP>);
        std::memcpy(f.member, &member, sizeof(MP));
        f.access = [](void* owner, const unsigned char* m) -> void* {
            MP mp;
            std::memcpy(&mp, m, sizeof(MP));
            return &(static_cast<C*>(static_cast<T*>(owner))->*mp);
        };
        d_.fields.push_back(std::move(f));
    }

    void rules(void (T::*fn)(CheckReport&) const) {
        d_.rules = [fn](const void* value, CheckReport& report) { (static_cast<const T*>(value)->*fn)(report); };
    }

    template <class B>
    void base() {
        static_assert(std::is_base_of_v<B, T>);
        d_.base = &typeOf<B>();
    }

    void operation(const char* name, void (T::*fn)()) {
        d_.operations.push_back(
            {name, EventArg::Kind::None, [fn](Component& c, const EventArg&) { (static_cast<T&>(c).*fn)(); }});
    }
    void operation(const char* name, void (T::*fn)(int)) {
        d_.operations.push_back(
            {name, EventArg::Kind::Int, [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(a.i); }});
    }
    void operation(const char* name, void (T::*fn)(float)) {
        d_.operations.push_back(
            {name, EventArg::Kind::Float, [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(a.f); }});
    }
    void operation(const char* name, void (T::*fn)(bool)) {
        d_.operations.push_back(
            {name, EventArg::Kind::Bool, [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(a.b); }});
    }
    void operation(const char* name, void (T::*fn)(std::string)) {
        d_.operations.push_back(
            {name, EventArg::Kind::String, [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
    }
    void operation(const char* name, void (T::*fn)(const std::string&)) {
        d_.operations.push_back(
            {name, EventArg::Kind::String, [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(a.s); }});
    }
    // Object and component arguments come as a pointer (null when the argument is none or gone)
    // or as a handle.
    void operation(const char* name, void (T::*fn)(SceneObject*)) {
        d_.operations.push_back({name, EventArg::Kind::Object,
                                 [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(a.object.get()); }});
    }
    void operation(const char* name, void (T::*fn)(Ref<SceneObject>)) {
        d_.operations.push_back({name, EventArg::Kind::Object,
                                 [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(a.object); }});
    }
    template <class C>
        requires std::is_base_of_v<Component, C>
    void operation(const char* name, void (T::*fn)(C*)) {
        d_.operations.push_back(
            {name, EventArg::Kind::Component,
             [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(dynamic_cast<C*>(a.component.get())); },
             &typeOf<Ref<C>>()});
    }
    template <class C>
        requires std::is_base_of_v<Component, C>
    void operation(const char* name, void (T::*fn)(Ref<C>)) {
        d_.operations.push_back({name, EventArg::Kind::Component,
                                 [fn](Component& c, const EventArg& a) {
                                     (static_cast<T&>(c).*fn)(Ref<C>(dynamic_cast<C*>(a.component.get())));
                                 },
                                 &typeOf<Ref<C>>()});
    }

private:
    TypeDesc& d_;
};

#define PLATFORM_TYPE(T)                              \
    using Self = T;                                   \
    static constexpr std::string_view kTypeName = #T; \
    static void describe([[maybe_unused]] ::platform::TypeBuilder<T>& t)
#define FIELD(name, ...) t.field(#name, &Self::name __VA_OPT__(, ) __VA_ARGS__)
#define OPERATION(name) t.operation(#name, &Self::name)
#define BASE(B) t.template base<B>()
#define CHECK_RULES(fn) t.rules(&Self::fn)

// Optional names for enum values, read by the level loader (a number is always accepted):
//   PLATFORM_ENUM_NAMES(PlayerStates, {"Idle", 0}, {"Walking", 1});
template <class E>
struct EnumNames {
    static std::vector<std::pair<std::string, int>> get() { return {}; }
};
#define PLATFORM_ENUM_NAMES(E, ...)                                                     \
    template <>                                                                         \
    struct platform::EnumNames<E> {                                                     \
        static std::vector<std::pair<std::string, int>> get() { return {__VA_ARGS__}; } \
    }

// ---- TypeOf specialisations ----------------------------------------------------------------

namespace detail {
template <class T>
void copyValue(void* dst, const void* src) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}
template <class T>
TypeDesc makeScalar(const char* name, FieldKind kind) {
    TypeDesc d;
    d.name = name;
    d.kind = kind;
    d.copy = &copyValue<T>;
    return d;
}
}  // namespace detail

#define PLATFORM_SCALAR_TYPE(T, NAME, KIND)                                         \
    template <>                                                                     \
    struct TypeOf<T> {                                                              \
        static const TypeDesc& get() {                                              \
            static const TypeDesc d = detail::makeScalar<T>(NAME, FieldKind::KIND); \
            return d;                                                               \
        }                                                                           \
    }
PLATFORM_SCALAR_TYPE(bool, "bool", Bool);
PLATFORM_SCALAR_TYPE(int, "int", Int);
PLATFORM_SCALAR_TYPE(float, "float", Float);
PLATFORM_SCALAR_TYPE(double, "double", Double);
PLATFORM_SCALAR_TYPE(std::string, "string", String);
PLATFORM_SCALAR_TYPE(Vec2, "Vec2", Vec2);
PLATFORM_SCALAR_TYPE(Vec3, "Vec3", Vec3);
PLATFORM_SCALAR_TYPE(Quat, "Quat", Quat);
PLATFORM_SCALAR_TYPE(Color, "Color", Color);
PLATFORM_SCALAR_TYPE(Curve, "Curve", Curve);
#undef PLATFORM_SCALAR_TYPE

// Layer masks are a distinct type so the loader can accept layer names.
struct LayerMaskField {
    std::uint32_t value = 0;
    LayerMaskField() = default;
    LayerMaskField(std::uint32_t v) : value(v) {}
    operator std::uint32_t() const { return value; }
};
template <>
struct TypeOf<LayerMaskField> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t = detail::makeScalar<LayerMaskField>("LayerMask", FieldKind::LayerMask);
            t.getInt = [](const void* v) { return static_cast<int>(static_cast<const LayerMaskField*>(v)->value); };
            t.setInt = [](void* v, int i) { static_cast<LayerMaskField*>(v)->value = static_cast<std::uint32_t>(i); };
            return t;
        }();
        return d;
    }
};

template <>
struct TypeOf<Event> {
    static const TypeDesc& get() {
        static const TypeDesc d = detail::makeScalar<Event>("Event", FieldKind::Event);
        return d;
    }
};

template <class E>
    requires std::is_enum_v<E>
struct TypeOf<E> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t = detail::makeScalar<E>("enum", FieldKind::Enum);
            t.getInt = [](const void* v) { return static_cast<int>(*static_cast<const E*>(v)); };
            t.setInt = [](void* v, int i) { *static_cast<E*>(v) = static_cast<E>(i); };
            t.enumValues = EnumNames<E>::get();
            return t;
        }();
        return d;
    }
};

template <class T>
struct TypeOf<std::vector<T>> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t;
            t.kind = FieldKind::List;
            t.copy = &detail::copyValue<std::vector<T>>;
            t.element = &typeOf<T>();
            t.name = "List<" + t.element->name + ">";
            t.size = [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); };
            t.clear = [](void* l) { static_cast<std::vector<T>*>(l)->clear(); };
            t.append = [](void* l) -> void* { return &static_cast<std::vector<T>*>(l)->emplace_back(); };
            t.at = [](void* l, std::size_t i) -> void* { return &(*static_cast<std::vector<T>*>(l))[i]; };
            return t;
        }();
        return d;
    }
};

template <>
struct TypeOf<Ref<SceneObject>> {
    static const TypeDesc& get();
};

template <class T>
    requires std::is_base_of_v<Component, T>
struct TypeOf<Ref<T>> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t;
            t.kind = FieldKind::ComponentRef;
            t.name = "Ref";
            if constexpr (Described<T>) t.name = "Ref<" + std::string(T::kTypeName) + ">";
            t.copy = &detail::copyValue<Ref<T>>;
            t.getComponent = [](const void* v) -> Component* { return static_cast<const Ref<T>*>(v)->get(); };
            t.setComponent = [](void* v, Component* c) {
                auto* r = static_cast<Ref<T>*>(v);
                if (!c) {
                    r->reset();
                    return true;
                }
                T* typed = dynamic_cast<T*>(c);
                if (!typed) return false;
                *r = Ref<T>(typed);
                return true;
            };
            t.accepts = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
            return t;
        }();
        return d;
    }
};

template <class A>
    requires std::is_base_of_v<Asset, A>
struct TypeOf<std::shared_ptr<A>> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t;
            t.kind = FieldKind::Asset;
            t.assetKind = A::kAssetKind;
            t.name = t.assetKind;
            t.copy = &detail::copyValue<std::shared_ptr<A>>;
            t.getAsset = [](const void* v) -> std::shared_ptr<Asset> {
                return *static_cast<const std::shared_ptr<A>*>(v);
            };
            t.setAsset = [](void* v, std::shared_ptr<Asset> a) {
                auto* p = static_cast<std::shared_ptr<A>*>(v);
                if (!a) {
                    p->reset();
                    return true;
                }
                auto typed = std::dynamic_pointer_cast<A>(a);
                if (!typed) return false;
                *p = std::move(typed);
                return true;
            };
            return t;
        }();
        return d;
    }
};

template <class T>
    requires Described<T>
struct TypeOf<T> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t;
            t.name = std::string(T::kTypeName);
            t.kind = FieldKind::Record;
            if constexpr (std::is_base_of_v<Component, T>) {
                t.isComponent = true;
                if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                    t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
                t.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
                t.hooks = hookBitsOf<T>();
            } else {
                t.copy = &detail::copyValue<T>;
            }
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                t.makeDefault = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
            TypeBuilder<T> b(t);
            T::describe(b);
            return t;
        }();
        return d;
    }
};

// Pointer to the described value that holds a component's fields (the component as T*).
inline void* fieldsOf(Component& c, const TypeDesc& t) { return t.fromComponent ? t.fromComponent(&c) : nullptr; }

// Visits every reference (object or component) held in a value, recursively through records and
// lists, and the targets and object or component arguments of event bindings. The callback gets
// the reference's type and address.
void forEachRef(const TypeDesc& type, void* value, const std::function<void(const TypeDesc&, void*)>& f);

// Component registry: the types that level files may name. Each subsystem has a register
// function that adds its types (registerPlayerComponents(registry) and so on).
class Registry {
public:
    template <class T>
    void add() {
        static_assert(Described<T> && std::is_base_of_v<Component, T>, "register described components");
        addType(typeOf<T>());
    }
    void addType(const TypeDesc& t);
    const TypeDesc* find(std::string_view name) const;
    std::vector<const TypeDesc*> types() const { return types_; }

private:
    std::vector<const TypeDesc*> types_;
};

}  // namespace platform
