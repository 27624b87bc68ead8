#pragma once
// OptionsMenuController: the graphics options panel of the main menu (on the same object as the
// MainMenuController, whose click sound it plays). Five settings, each a label and a step
// button: texture quality, anti-aliasing, shadows, vertical sync, and the resolution, which is
// stepped first and applied with its own button.
//
// Lifecycle:
// - onStart: InitializeOptionsMenu reads every stored setting ("CFPS_" keys), shows it and
//   applies it to the engine, so the choices hold for the whole run.
// Stepping stores and applies at once (the resolution only on SetResolution). The texture step
// starts from the engine's live level; the others start from the stored values.
// A stored resolution is applied only when it is positive and one the screen reports; any other
// stored size leaves the current resolution, which is then shown and stepped from.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/ui/Ui.h"

namespace Corvane {

class OptionsMenuController : public platform::Component {
public:
    platform::Ref<platform::Text> TextureQualityValue, AntiAliasingValue, ShadowsValue, VSyncValue, ResolutionValue;
    std::vector<platform::Vec2> AllResolutions;  // distinct width x height pairs of the screen

    void InitializeOptionsMenu();
    void GetSetTextureQuality();
    void GetSetAntiAliasing();
    void GetSetShadows();
    void GetSetVSync();
    void RetrieveAllResolutions();
    void GetSetResolution();
    void ChangeTextureQuality();
    void ChangeAntiAliasing();
    void ChangeShadows();
    void ChangeVSync();
    void ChangeResolution();
    void SetResolution();

    int shownWidth() const { return width; }
    int shownHeight() const { return height; }

    void onStart() override;

    PLATFORM_TYPE(OptionsMenuController) {
        FIELD(TextureQualityValue);
        FIELD(AntiAliasingValue);
        FIELD(ShadowsValue);
        FIELD(VSyncValue);
        FIELD(ResolutionValue);
        FIELD(AllResolutions, platform::kRuntime);
        FIELD(width, platform::kPrivate | platform::kRuntime);
        FIELD(height, platform::kPrivate | platform::kRuntime);
        OPERATION(ChangeTextureQuality);
        OPERATION(ChangeAntiAliasing);
        OPERATION(ChangeShadows);
        OPERATION(ChangeVSync);
        OPERATION(ChangeResolution);
        OPERATION(SetResolution);
    }

private:
    int width = 0, height = 0;
    void clickSound();
    void showResolution();
};

}  // namespace Corvane
