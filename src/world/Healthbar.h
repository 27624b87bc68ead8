#pragma once
// Healthbar: the floating bar under a turret, a destructible prop or a combatant (the zombie has
// its own bar). It finds its owner among its object and parents at start, registers itself in
// the owner's `healthBar` and takes the starting health as the slider's maximum and value. Every
// frame it faces the main camera. Each hit (StartLerp, only while the bar is active) shows it
// (canvas group opacity 1) and eases the slider toward the owner's present health, read anew each
// frame, over lerpDuration; an animation that ends with the health at 0 or below removes the bar.
//
// The owner is held as a handle, never as a pointer into its health record: a turret's death
// removes the Turret that owns the record, a combatant's death its brain, while the bar still
// animates. An owner that is gone counts as health 0, so its bar removes itself. The bar's
// opacity before the first hit is the level's (the canvas group on the bar's object).
#include "combatants/FloatingHealthBar.h"
#include "combatants/ShooterAIStateManager.h"
#include "combatants/Turret.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"
#include "world/DestructibleProps.h"

namespace Corvane {

class Healthbar : public FloatingHealthBar {
public:
    float lerpDuration = 0.2f;  // seconds of one slider animation
    platform::Ref<platform::Slider> healthSlider;
    platform::Ref<Turret> _th_health;                  // owner's health: its _turretHealth
    platform::Ref<DestructibleProps> _dp_health;       // owner's health: its Health
    platform::Ref<ShooterAIStateManager> _sAI_health;  // owner's health: its Health.Health
    platform::Ref<platform::SceneObject> mainCamera;

    void StartLerp() override;
    platform::Routine TurretLerpSlider();
    platform::Routine DestructiblePropsLerpSlider();
    platform::Routine ShooterAILerpSlider();

    // The owners' present health; 0 once that owner is gone.
    int turretHealth() const;
    int propHealth() const;
    int shooterAIHealth() const;

    void onStart() override;
    void onFrame() override;

    PLATFORM_TYPE(Healthbar) {
        FIELD(lerpDuration);
        FIELD(healthSlider, platform::kRuntime);
        FIELD(_th_health, platform::kRuntime);
        FIELD(_dp_health, platform::kRuntime);
        FIELD(_sAI_health, platform::kRuntime);
        FIELD(mainCamera, platform::kRuntime);
    }

private:
    platform::Routine LerpSlider(int (Healthbar::*health)() const);
    // Slider, camera and starting health once the owner's check found it.
    void bindTo(int startingHealth);
};

}  // namespace Corvane
