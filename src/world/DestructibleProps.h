#pragma once
// DestructibleProps: a breakable prop on the prop's root object (tagged "Destructible"), built
// from rendered pieces. Damage lowers Health; at 0 or below the prop breaks: the root collider
// goes off, the pieces become loose bodies pushed outward, the effect, sound and loot
// (a DropItems on the prop, after fadeMeshDelay) come, and with fadeMesh the pieces fade out
// after fadeMeshDelay and the prop goes. An explosion breaks an intact prop directly (pieces
// detached and pushed, no effect, sound or loot, Health untouched), once.
//
// Lifecycle: onCreate lists every renderer of the hierarchy (the root's own first) in
// childRenderers. The fade routine is hosted here: it destroys the pieces, waits to the end of
// the frame and then destroys the prop's object (which ends any second fade with it).
#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/animation/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "weapons/HitTargets.h"

namespace Corvane {

class Healthbar;

class DestructibleProps : public DestructibleHitTarget {
public:
    static constexpr const char* kBrokenCounter = "props broken";

    std::int32_t Health = 100;                              // remaining health
    float _destructionForce = 10.0f;                        // push on the pieces when damage breaks the prop
    float range = 5.0f;                                     // radius of that push, metres
    bool fadeMesh = true;                                   // fade the pieces and remove the prop after breaking
    float fadeMeshDelay = 5.0f;                             // seconds before the fade; also the loot delay
    float fadeMeshDuration = 0.5f;                          // seconds
    platform::Ref<platform::ParticleEffect> destructionFX;  // template
    platform::AudioClipRef destructionSFX;
    platform::MaterialRef faderMaterial;  // its shader replaces the pieces' before fading
    std::vector<platform::Ref<platform::Renderer>> childRenderers;
    platform::Ref<Healthbar> healthBar;  // registered by the bar; may be none
    bool hasExploded = false;            // an explosion has broken the prop

    void OnDamage(int amount);
    void DestroyObject();
    void OnExplosion(float forceAmt, platform::Vec3 pos, float radius);
    platform::Routine FadeMeshRoutine();

    void takeHitDamage(int amount) override { OnDamage(amount); }
    void onCreate() override;

    PLATFORM_TYPE(DestructibleProps) {
        FIELD(Health);
        FIELD(_destructionForce);
        FIELD(range);
        FIELD(fadeMesh);
        FIELD(fadeMeshDelay);
        FIELD(fadeMeshDuration);
        FIELD(destructionFX);
        FIELD(destructionSFX);
        FIELD(faderMaterial);
        FIELD(childRenderers, platform::kRuntime);
        FIELD(hasExploded);
    }

private:
    void countBroken();
    bool counted_ = false;  // "props broken" counts each prop once, however it broke
};

}  // namespace Corvane
