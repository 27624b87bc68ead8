#pragma once
// Scene objects: name, tag, layer, active flags, the transform hierarchy and the components.
//
// Objects are owned by the Runtime; keep a Ref<SceneObject> (never a raw pointer) across frames.
// Activation rules:
// - activeInHierarchy = own flag && parent's activeInHierarchy.
// - The first activation of a component's object runs its creation hook, synchronously, inside
//   setActive(); then its enable hook. Deactivation runs disable hooks and stops the timed routines
//   hosted by the object's components and its descendants' (they are not resumed later).
// - Template objects (under the runtime's template roots) are never active in the hierarchy.
#include <string>
#include <string_view>
#include <vector>
#include <memory>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"

namespace platform {

class Runtime;
class World;
class Component;

inline constexpr const char* kUntagged = "Untagged";

class SceneObject final : public HasLifetime {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    // Game code uses world(); runtime() is the host's whole API.
    World& world() const;
    Runtime& runtime() const { return *runtime_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isTemplate() const { return isTemplate_; }
    bool pendingDestroy() const { return pendingDestroy_; }

    // Transform. World values are computed through the parent chain.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    void lookAt(Vec3 worldPoint, Vec3 worldUp = Vec3::up());
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotateLocal(Vec3 eulerDegrees) { setLocalRotation(localRotation_ * Quat::euler(eulerDegrees)); }
    void rotateWorld(Vec3 eulerDegrees) { setRotation(Quat::euler(eulerDegrees) * rotation()); }
    // Counts changes of the world pose of this object or an ancestor; services compare it to
    // notice teleports cheaply.
    std::uint64_t poseVersion() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // keepWorld: keep the world pose (true) or keep the local values as they are (false).
    void setParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(std::string_view name) const;  // direct child by name, active or not
    SceneObject* findChild(std::string_view path) const;  // "a/b/c" below this object
    SceneObject* root();
    bool isChildOf(const SceneObject& ancestor) const;  // true for the object itself too
    std::string path() const;  // "Root/Child/Leaf"
    int siblingIndex() const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... A>
    T& addComponent(A&&... args);
    // desc: the type description (the registry's), so clone and saves can see the fields.
    Component& addComponent(std::unique_ptr<Component> c, const TypeDesc* desc = nullptr,
                            std::uint8_t hooks = kHookAll);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // First in this object and its descendants (depth first, this object first).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // First in this object and its ancestors.
    template <class T>
    T* getComponentInParent() const;

    void destroy(float delay = 0.0f);

private:
    friend class Runtime;
    void updateActiveInHierarchy(bool parentActive);
    void bumpPose();

    Runtime* runtime_;
    // Layer, pose stamp and parent first and side by side: the physics mirror reads them for every
    // collider when something moved.
    int layer_ = 0;
    std::uint64_t poseVersion_ = 0;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = kUntagged;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool pendingDestroy_ = false;
    bool keepAlive_ = false;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/Component.h"

namespace platform {

template <class T, class... A>
T& SceneObject::addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    const TypeDesc* desc = nullptr;
    if constexpr (Described<T>) desc = &typeOf<T>();
    addComponent(std::move(c), desc, hookBitsOf<T>());
    return ref;
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !pendingRemoval_ && object_->activeInHierarchy() && !object_->pendingDestroy();
}

inline void Component::refreshRunnable() { runnable_ = started_ && isActiveAndEnabled(); }

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (!c->pendingRemoval())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->pendingRemoval())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_) {
        if (!includeInactive && !ch->activeSelf_) continue;
        if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return out;
    auto mine = getComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (auto* ch : children_) {
        if (!includeInactive && !ch->activeSelf_) continue;
        auto sub = ch->getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace platform
