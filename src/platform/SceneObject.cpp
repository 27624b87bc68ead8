/*
 * Keeps a tree of objects whose stored pose is local and whose world pose is worked out on request
 * by walking up the parents. Active state travels the other way: it is cached in each object and
 * pushed down by updateActiveInHierarchy, which setActive and setParent call between the runtime's
 * beginBatch and endBatch. Layer and pose changes also raise counters on the runtime. Parent and
 * child links are plain pointers, and setParent updates both ends.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Runtime.h"

namespace platform {

SceneObject::SceneObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

World& SceneObject::world() const { return runtime_->world(); }

SceneObject::~SceneObject() {
    markDead();
    components_.clear();
}

void SceneObject::setLayer(int layer) {
    // Valid layers run from 0 to kLayerCount - 1; other values are ignored, and setting the
    // current layer again does not raise layerChanges_.
    if (layer < 0 || layer >= kLayerCount || layer == layer_) return;
    layer_ = layer;
    ++runtime_->layerChanges_;
}

void SceneObject::setLayerRecursively(int layer) {
    setLayer(layer);
    for (auto* c : children_) c->setLayerRecursively(layer);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to ask, so it counts as having an active one unless it is a template.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : !isTemplate_;
    runtime_->beginBatch();
    updateActiveInHierarchy(parentActive);
    runtime_->endBatch();
}

void SceneObject::updateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive && !isTemplate_;
    if (now == activeInHierarchy_) {
        // Children may still differ only if this object's value changed; nothing to do.
        return;
    }
    // Stored before the refresh below, because refreshRunnable reads it through
    // isActiveAndEnabled.
    activeInHierarchy_ = now;
    for (auto& c : components_) c->refreshRunnable();
    // Loops by index, because hooks run from here may add components or children, and a
    // reallocation would invalidate iterators.
    if (now) {
        // Parents first: components of this object, then the children.
        for (std::size_t i = 0; i < components_.size(); ++i) runtime_->activate(*components_[i]);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy(true);
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) runtime_->deactivate(*components_[i]);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy(false);
    }
    runtime_->objectActiveChanged(*this);
}

void SceneObject::bumpPose() {
    ++poseVersion_;
    ++runtime_->poseChanges_;
}

std::uint64_t SceneObject::poseVersion() const {
    std::uint64_t v = 0;
    // Summing the chain shows an ancestor's change without touching its descendants: counts of 3,
    // 1 and 0 give 4, and moving the root once gives 5.
    for (const SceneObject* o = this; o; o = o->parent_) v += o->poseVersion_;
    return v;
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    bumpPose();
}
void SceneObject::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    bumpPose();
}
void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    bumpPose();
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

void SceneObject::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat SceneObject::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

void SceneObject::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

void SceneObject::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate under a rotated,
// unevenly scaled chain: a child turned 90 degrees about z below a parent scaled (2, 1, 1) reports
// x = 2, though its x axis is really stretched by 1.
Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* o = parent_; o; o = o->parent_) s = scale(s, o->localScale_);
    return s;
}

Vec3 SceneObject::transformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * scale(local, localScale_);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse: outermost ancestor first, then this object's position,
    // rotation and scale.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 l = localRotation_.inverse() * (p - localPosition_);
    // An axis scaled to 0 has no inverse, so its coordinate becomes 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(l.x, localScale_.x), safeDiv(l.y, localScale_.y), safeDiv(l.z, localScale_.z)};
}

void SceneObject::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    Vec3 dir = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // World values are computed through parent_, so they must be read before the link changes.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Template status follows the root the object now hangs under.
    bool underTemplates = false;
    for (SceneObject* o = parent_; o; o = o->parent_)
        if (o->isTemplate_) underTemplates = true;
    isTemplate_ = underTemplates;
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::one();
        // Dividing by the new parent's scale keeps the world scale: 6 under a parent of 2 becomes
        // 3. Under a parent scale of 0 the old world value is stored as the local one.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        setLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    // Needed even without keepWorld: the local values stay, but new ancestors can move the object
    // in the world.
    bumpPose();
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    runtime_->beginBatch();
    updateActiveInHierarchy(parentActive && !isTemplate_);
    runtime_->endBatch();
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (auto* c : children_)
        if (c->name_ == name && !c->pendingDestroy_) return c;
    return nullptr;
}

SceneObject* SceneObject::findChild(std::string_view path) const {
    // An empty path returns this object. For "a/b" the first turn finds "a" and strips two
    // characters, and the second finds "b" and stops.
    const SceneObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->child(part);
        if (!cur) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_ && !o->parent_->isTemplate_) o = o->parent_;
    return o;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &runtime_->levelTemplates() || o == &runtime_->resources()) break;
        p = o->name_ + "/" + p;
    }
    return p;
}

int SceneObject::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

Component& SceneObject::addComponent(std::unique_ptr<Component> c, const TypeDesc* desc, std::uint8_t hooks) {
    Component& ref = *c;
    // The component gets its owner, description and hooks before the runtime sees it. On an
    // inactive object, activation waits for updateActiveInHierarchy.
    c->object_ = this;
    c->typeDesc_ = desc;
    c->hooks_ = desc ? desc->hooks : hooks;
    components_.push_back(std::move(c));
    runtime_->registerComponent(ref);
    if (activeInHierarchy_) runtime_->activate(ref);
    return ref;
}

void SceneObject::destroy(float delay) { runtime_->destroy(*this, delay); }

}  // namespace platform
