#pragma once
// MainMenuAudioManager: the menu music and the button sounds, played by name. It survives scene
// loads (the menus and the shop share it) until a level is started, which destroys it; the next
// menu scene creates a new one from the "AudioManager" resource and the music starts again.
//
// Lifecycle:
// - onCreate: when another manager is registered, this newcomer destroys its own object and does
//   nothing else. Otherwise it becomes `Instance`, keeps its object alive across scene loads,
//   gives every entry its source, and loops and plays the entries named MainMenuAudioClip.
// - DestroyAudioManager: silences every entry and destroys the object. The load-slot buttons
//   reach it as MenuMusic::Current.
#include <string>
#include <vector>

#include "menus/AudioData.h"
#include "persistence/MenuMusic.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/SceneInstance.h"

namespace Corvane {

class MainMenuAudioManager : public MenuMusic {
public:
    std::string MainMenuAudioClip = "Main Menu";
    std::vector<AudioData> audioDatas;
    static inline platform::SceneInstance<MainMenuAudioManager> Instance;

    // Every entry named ClipName plays (at its own random pitch).
    void PlayAudioClip(std::string ClipName);
    void DestroyAudioManager() override;

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(MainMenuAudioManager) {
        FIELD(MainMenuAudioClip);
        FIELD(audioDatas);
        OPERATION(PlayAudioClip);
        OPERATION(DestroyAudioManager);
    }
};

// Plays `clipName` through the menu audio manager when there is one; nothing otherwise.
void playMenuSound(const std::string& clipName);

}  // namespace Corvane
