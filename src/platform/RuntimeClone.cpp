// Runtime: copying an object hierarchy with its components' declared fields.
#include <map>

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

// Filled by copyTree and read by clone once the whole tree exists, so a reference to an object
// copied later still finds its copy. Objects and components share one map, keyed by the original's
// address.
struct Runtime::CloneState {
    std::map<const HasLifetime*, HasLifetime*> remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Object pairs: children pending destruction are not copied, so a copy's children cannot be
    // paired with the original's by index.
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
};

// The outer batch keeps the inner clone's endBatch from running creation hooks, so they first run
// with the position and rotation already set.
SceneObject& Runtime::clone(const SceneObject& original, Vec3 position, Quat rotation, SceneObject* parent) {
    beginBatch();
    SceneObject& copy = clone(original, parent);
    copy.setPosition(position);
    copy.setRotation(rotation);
    endBatch();
    return copy;
}

SceneObject& Runtime::clone(const SceneObject& original, SceneObject* parent) {
    beginBatch();
    CloneState state;

    // Build the hierarchy inactive, so nothing runs before every field is copied.
    SceneObject& root = copyTree(original, nullptr, state);
    // Only the root takes the suffix; a copy of "Bolt(Clone)" becomes "Bolt(Clone)(Clone)".
    root.name_ = original.name_ + kCloneSuffix;

    for (auto& [src, dst] : state.pairs) {
        const TypeDesc& desc = *src->typeDesc_;
        void* dstFields = fieldsOf(*dst, desc);
        const void* srcFields = fieldsOf(const_cast<Component&>(*src), desc);
        for (const FieldDesc* f : desc.allFields()) {
            // Skipped fields keep the value that desc->create() gave the new component.
            if (!f->levelData() || !f->type->copy) continue;
            f->type->copy(f->get(dstFields), f->get(srcFields));
            // After the copy each reference still points where the original's did. Those found in
            // remap are turned to the copy; one to something outside the hierarchy, or to none, is
            // not in the map and stays as copied.
            forEachRef(*f->type, f->get(dstFields), [&](const TypeDesc& t, void* ref) {
                if (t.kind == FieldKind::ObjectRef) {
                    auto it = state.remap.find(t.getObject(ref));
                    if (it != state.remap.end()) t.setObject(ref, static_cast<SceneObject*>(it->second));
                } else if (t.kind == FieldKind::ComponentRef) {
                    auto it = state.remap.find(t.getComponent(ref));
                    if (it != state.remap.end()) t.setComponent(ref, static_cast<Component*>(it->second));
                }
            });
        }
    }

    // Restore the active flags, then attach: activation (and creation) happens as the copy joins.
    for (auto& [src, dst] : state.objects) dst->activeSelf_ = src->activeSelf_;
    if (parent) {
        root.parent_ = parent;
        parent->children_.push_back(&root);
        // A template at any height above makes the whole copy a template. The flag is not taken
        // from the original, so a template can be cloned into a live object.
        for (SceneObject* p = parent; p; p = p->parent_)
            if (p->isTemplate_) root.isTemplate_ = true;
    }
    // Descendants need their template flag before activation.
    markCloneTemplates(root);
    // With no parent the surroundings count as active, so the root's own flag decides.
    root.updateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    endBatch();
    return root;
}

// Works depth first, parent before children: an object's components are registered before those of
// its children, which settles their creation order.
SceneObject& Runtime::copyTree(const SceneObject& src, SceneObject* dstParent, CloneState& state) {
    SceneObject& dst = createObject(src.name_, nullptr);
    dst.activeSelf_ = false;
    dst.activeInHierarchy_ = false;
    if (dstParent) {
        dst.parent_ = dstParent;
        dstParent->children_.push_back(&dst);
    }
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.localPosition_ = src.localPosition_;
    dst.localRotation_ = src.localRotation_;
    dst.localScale_ = src.localScale_;
    state.remap[&src] = &dst;
    state.objects.emplace_back(&src, &dst);
    for (auto& c : src.components_) {
        if (c->pendingRemoval_) continue;
        const TypeDesc* desc = c->typeDesc_;
        if (!desc || !desc->create) {
            log_.error("clone: component without a registered description on \"" + src.path() + "\" was not copied");
            continue;
        }
        auto made = desc->create();
        Component* raw = made.get();
        raw->object_ = &dst;
        raw->typeDesc_ = desc;
        raw->hooks_ = desc->hooks;  // a copy joins only the step lists its type needs
        raw->enabled_ = c->enabled_;
        dst.components_.push_back(std::move(made));
        registerComponent(*raw);
        state.remap[c.get()] = raw;
        state.pairs.emplace_back(c.get(), raw);
    }
    for (auto* ch : src.children_)
        if (!ch->pendingDestroy_) copyTree(*ch, &dst, state);
    return dst;
}

// Overwrites each descendant's flag with the root's, top down, so a child reads its parent's flag
// after that has been set.
void Runtime::markCloneTemplates(SceneObject& o) {
    for (auto* ch : o.children_) {
        ch->isTemplate_ = o.isTemplate_;
        markCloneTemplates(*ch);
    }
}

}  // namespace platform
