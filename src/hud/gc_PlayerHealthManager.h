#pragma once
// The health HUD: a health bar that follows the player's health quickly and a damage bar behind
// it that catches up a moment later, the HUD's copy of the current health (which saves store),
// and the hand-over to the game-over screen when the player dies.
//
// One per playable scene, reachable through `Instance` (none once its object is destroyed) and,
// for the player, as the scene's HealthDisplay.
// Lifecycle:
// - onCreate: registers `Instance` and HealthDisplay::Current; finds the images of
//   "HealthSlider" and "DamageSlider".
// - The player controller drives it: Initialize at its start, LerpSliders on a hit and on death,
//   HealthRestored after healing (sets `currentHealth`, then LerpHealthSlider), DisableUI on death.
// Bar routines may overlap; each restarts its blend from the bar's present fill, so they
// converge on the latest target. Fill targets are currentHealth / maximumHealth in floating
// point; a negative health gives a negative target, which the image's fill rule then applies.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneInstance.h"
#include "player/HealthDisplay.h"

namespace platform {
class CanvasGroup;
class Image;
}  // namespace platform

namespace Corvane {

class gc_PlayerHealthManager : public HealthDisplay {
public:
    int currentHealth = 0;   // the health shown
    int maximumHealth = 0;   // the health at which the bars are full
    float damageLerpDuration = 0.2f;
    platform::Ref<platform::Image> HealthSlider;  // "HealthSlider"
    platform::Ref<platform::Image> DamageSlider;  // "DamageSlider"
    static inline platform::SceneInstance<gc_PlayerHealthManager> Instance;

    // Both bars empty, then LerpHealthSlider(true) on this component.
    void Initialize(int maxHealth, int currHealth) override;
    // currentHealth = newHealth, then LerpDamageSlider(newHealth / maximumHealth) on this
    // component.
    void LerpSliders(int newHealth) override;
    // Timed routine: after 0.5 s when `delay`, the health bar blends toward the health fraction
    // over 3 s; then the damage bar jumps to the health bar's fill.
    platform::Routine LerpHealthSlider(bool delay);
    // Timed routine: the health bar blends to `fillAmt` over damageLerpDuration / 2, then the
    // damage bar follows it over damageLerpDuration.
    platform::Routine LerpDamageSlider(float fillAmt);
    // currentHealth = health, then LerpHealthSlider(false) for the caller to host.
    platform::Routine HealthRestored(int health) override;
    // Fades out "HUD", "Crosshair", "ScreenVignett" and "Mobile Controls Rig" (when present) and
    // opens the game-over screen. Runs once; later calls do nothing.
    void DisableUI() override;
    // Timed routine: one group per frame blends its alpha toward 0 by the running time t;
    // passes repeat until t reaches 1, and then every group reads exactly 0.
    platform::Routine hideUI(std::vector<platform::Ref<platform::CanvasGroup>> cg);

    // The target fill for `health` of `maximum` (0 when no maximum is set).
    static float fillFor(int health, int maximum);
    bool uiDisabled() const { return uiDisabled_; }

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(gc_PlayerHealthManager);  // the fields are listed in the .cpp

private:
    bool uiDisabled_ = false;
};

}  // namespace Corvane
