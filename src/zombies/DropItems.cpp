/*
 * Makes all the copies up front at zero scale, then waits and grows them together in one routine.
 */
#include "zombies/DropItems.h"

#include "platform/Math.h"
#include "platform/World.h"

namespace Corvane {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

void DropItems::Drop(float delay) {
    if (!_DropItems.empty()) startRoutine(SpawnItems(delay));
}

platform::Routine DropItems::SpawnItems(float delay) {
    std::vector<Ref<SceneObject>> items;
    const Vec3 at = object().position();
    for (const auto& templ : _DropItems) {
        const SceneObject* original = templ.get();
        if (!original) continue;
        SceneObject& copy = world().clone(*original);
        const Vec3 r = world().random().insideUnitSphere() * dropRange;
        copy.setPosition({at.x + r.x, at.y + 1.0f, at.z + r.z});
        copy.setLocalScale(Vec3::zero());
        // Held as references because a copy may be destroyed during the wait; the growth loop
        // skips those.
        items.emplace_back(&copy);
    }
    co_await platform::waitSeconds(delay);
    Vec3 s = Vec3::zero();
    float et = 0.0f;
    while (et < 0.25f) {
        // Eases from the current scale, so steps compound: with 0.05 s frames s runs 0, 0.2, 0.52,
        // 0.808, 0.9616.
        s = platform::lerp(s, Vec3::one(), et * 4.0f);
        for (const auto& item : items)
            if (SceneObject* o = item.get()) o->setLocalScale(s);
        et += world().time().delta();
        co_await platform::nextFrame();
    }
}

}  // namespace Corvane
