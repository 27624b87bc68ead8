/*
 * Keeps one menu sound manager registered, builds an audio source per entry and plays entries by
 * matching their names exactly.
 */
#include "menus/MainMenuAudioManager.h"

#include "platform/World.h"

namespace Corvane {

void MainMenuAudioManager::onCreate() {
    if (MainMenuAudioManager* other = Instance.get(); other && other != this) {
        world().destroy(object());
        // Leaving here keeps the registered manager as Instance and MenuMusic::Current, and makes
        // no sources for an object about to go.
        return;
    }
    Instance.set(*this);
    MenuMusic::Current = this;
    world().keepAlive(object());
    for (AudioData& entry : audioDatas) entry.AddAudioSource(object());
    if (MainMenuAudioClip.empty()) return;
    // The sources must exist by now: an entry without one is neither looped nor played.
    for (AudioData& entry : audioDatas)
        if (entry.ClipName == MainMenuAudioClip && entry._mySource) entry._mySource->loop = true;
    PlayAudioClip(MainMenuAudioClip);
}

void MainMenuAudioManager::onDestroy() { Instance.clear(*this); }

void MainMenuAudioManager::PlayAudioClip(std::string ClipName) {
    for (AudioData& entry : audioDatas)
        if (entry.ClipName == ClipName) entry.PlayAudioClip(world().random());
}

void MainMenuAudioManager::DestroyAudioManager() {
    for (AudioData& entry : audioDatas)
        if (entry._mySource) entry._mySource->volume = 0.0f;
    world().destroy(object());
}

void playMenuSound(const std::string& clipName) {
    if (MainMenuAudioManager* manager = MainMenuAudioManager::Instance.get()) manager->PlayAudioClip(clipName);
}

}  // namespace Corvane
