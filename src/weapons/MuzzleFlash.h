#pragma once
// MuzzleFlash: a firearm's muzzle flash. SpawnMuzzleFlash (at the firearm's start) copies the
// template under `muzzleFlashLocation` at local position zero and puts the copy and its direct
// children on the layer "Weapon"; without a template or a location there is no flash.
// PlayMuzzleFlash plays the copy with its children.
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/animation/ParticleEffect.h"

namespace platform {
class World;
}

namespace Corvane {

struct MuzzleFlash {
    platform::Ref<platform::ParticleEffect> muzzleFlash;  // template
    platform::Ref<platform::SceneObject> muzzleFlashLocation;
    platform::Ref<platform::ParticleEffect> flash;  // the copy made at start

    void SpawnMuzzleFlash(platform::World& world);
    void PlayMuzzleFlash();

    PLATFORM_TYPE(MuzzleFlash) {
        FIELD(muzzleFlash);
        FIELD(muzzleFlashLocation);
        FIELD(flash, platform::kRuntime);
    }
};

}  // namespace Corvane
