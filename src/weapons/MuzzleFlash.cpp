/*
 * Clones the flash effect once and replays that copy, so PlayMuzzleFlash creates nothing and has
 * no effect until a spawn has succeeded.
 */
#include "weapons/MuzzleFlash.h"

#include "platform/World.h"

namespace Corvane {

void MuzzleFlash::SpawnMuzzleFlash(platform::World& world) {
    platform::ParticleEffect* effect = muzzleFlash.get();
    platform::SceneObject* location = muzzleFlashLocation.get();
    if (!effect || !location) return;
    platform::ParticleEffect& copy = world.clone(*effect, location);
    flash = &copy;
    platform::SceneObject& o = copy.object();
    const int layer = world.layers().number("Weapon");
    // A negative number is taken as no such layer; the copy then keeps the layers it was cloned
    // with.
    if (layer >= 0) {
        o.setLayer(layer);
        for (platform::SceneObject* child : o.children()) child->setLayer(layer);
    }
    o.setLocalPosition({});
}

void MuzzleFlash::PlayMuzzleFlash() {
    if (platform::ParticleEffect* f = flash.get()) f->play(true);
}

}  // namespace Corvane
