#pragma once
// A breakable crate for the prop, loot and bar tests: a "Crate" root tagged "Destructible" (box
// collider, DestructibleProps) with two rendered pieces ("Piece A", "Piece B", each with a
// disabled box collider), on the floor of the scene it is built in. Loot templates are plain
// objects under the level templates.
#include <functional>
#include <string>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Renderer.h"
#include "world/DestructibleProps.h"
#include "zombies/DropItems.h"

namespace testsupport {

inline platform::SceneObject& lootTemplate(platform::Runtime& rt, const std::string& name) {
    return rt.createObject(name, &rt.levelTemplates());
}

inline Corvane::DestructibleProps& addCrate(platform::Runtime& rt, platform::Vec3 at,
                                            const std::function<void(Corvane::DestructibleProps&)>& setup = {}) {
    using namespace platform;
    rt.beginBatch();
    SceneObject& root = rt.createObject("Crate");
    root.setTag("Destructible");
    root.setPosition(at);
    root.addComponent<BoxCollider>();
    for (const char* name : {"Piece A", "Piece B"}) {
        SceneObject& piece = rt.createObject(name, &root);
        piece.setLocalPosition({name[6] == 'A' ? -0.25f : 0.25f, 0, 0});
        piece.addComponent<BoxCollider>().size = {0.5f, 1, 1};
        piece.getComponent<BoxCollider>()->setEnabled(false);
        piece.addComponent<Renderer>();
    }
    auto& prop = root.addComponent<Corvane::DestructibleProps>();
    if (setup) setup(prop);
    rt.endBatch();
    return prop;
}

}  // namespace testsupport
