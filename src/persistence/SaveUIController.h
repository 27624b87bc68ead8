#pragma once
// SaveUIController: the in-game pause, save and load screens, one per playable scene, reached
// through Instance. While a screen is open (isOpen) play is frozen at time scale 1e-5 (not 0),
// the player's capsule is disabled and the HUD root is off; the pause input and the save
// points' interaction are ignored. CloseGameplayUI brings play back (time scale 1).
//
// Lifecycle: onCreate registers Instance; onStart takes the player controller's Instance;
// onFrame opens the pause screen on the player's pause input while no screen is open.
//
// OnClick_MainMenu returns to the scene named MainMenuSceneName and forgets the slot to resume
// ("LastSavedKey" deleted). A scene name the catalogue does not hold is refused by the runtime
// (with its log line) and then nothing changes: the key, the time scale and the screens stay.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"
#include "platform/SceneObject.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

class SaveUIController : public platform::Component {
public:
    static constexpr float kFrozenTimeScale = 0.00001f;

    std::string MainMenuSceneName = "MainMenu";
    platform::Ref<platform::SceneObject> CorvaneFPSUI;  // the in-game HUD root
    platform::Ref<platform::SceneObject> PauseMenuUI;
    platform::Ref<platform::SceneObject> LoadUI;
    platform::Ref<platform::SceneObject> SaveUI;
    std::string ProgressMessage;  // of the save point that opened the save screen
    static inline platform::SceneInstance<SaveUIController> Instance;
    bool isOpen = false;
    platform::Ref<CorvaneFPSController> fPSController;

    void OpenSaveUI();
    void OpenPauseMenuUI();
    void OnClick_LoadGame();
    void OnClick_MainMenu();
    void CloseGameplayUI();
    void OnClick_CloseLoadGame();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    PLATFORM_TYPE(SaveUIController) {
        FIELD(MainMenuSceneName);
        FIELD(CorvaneFPSUI);
        FIELD(PauseMenuUI);
        FIELD(LoadUI);
        FIELD(SaveUI);
        FIELD(ProgressMessage, platform::kRuntime);
        FIELD(isOpen, platform::kRuntime);
        FIELD(fPSController, platform::kRuntime);
        OPERATION(OpenSaveUI);
        OPERATION(OpenPauseMenuUI);
        OPERATION(OnClick_LoadGame);
        OPERATION(OnClick_MainMenu);
        OPERATION(CloseGameplayUI);
        OPERATION(OnClick_CloseLoadGame);
    }

private:
    void freeze();
    void setCapsuleEnabled(bool enabled);
};

}  // namespace Corvane
