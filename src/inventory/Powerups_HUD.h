#pragma once
// Powerups_HUD: the HUD element of a running timed powerup (a copy of the manager's template
// under "PowerupsHUD"). Initialize fades it in and counts its slider down to 0 over `duration`
// scaled seconds while the fill turns to pure red; 0.1 s later it fades out, clears the kind's
// flag (DisableActiveStatus) and is destroyed 0.1 s after that, before the fade ends.
#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"
#include "platform/ui/Ui.h"

namespace Corvane {

inline constexpr float kPowerupFadeSeconds = 0.5f;
inline constexpr float kPowerupEndPause = 0.1f;  // after the slider, and again before removal

class Powerups_HUD : public platform::Component {
public:
    PowerupType _PowerupType = PowerupType::Healthkit;
    platform::Ref<platform::Slider> durationSlider;
    platform::Ref<platform::Image> Icon;
    float duration = 0.0f;  // s

    void Initialize(float _duration, const platform::SpriteRef& _icon, PowerupType type);
    // The alpha eases from its value now toward `a` for 0.5 s (ending within a frame's step).
    platform::Routine LerpAlpha(float a);
    platform::Routine LerpSlider();
    // The kind's flag and its button's flag are cleared (a health kit has none).
    void DisableActiveStatus();

    PLATFORM_TYPE(Powerups_HUD) {
        FIELD(_PowerupType);
        FIELD(durationSlider);
        FIELD(Icon);
        FIELD(duration);
        FIELD(FillImage, platform::kPrivate | platform::kRuntime);
        FIELD(_CanvasGroup, platform::kPrivate | platform::kRuntime);
    }

private:
    platform::Ref<platform::Image> FillImage;  // "Fill Area/Fill" under the slider
    platform::Ref<platform::CanvasGroup> _CanvasGroup;
};

}  // namespace Corvane
