/*
 * Gives the player character a voice through one audio source on the player's object. Both kinds
 * of line end in playLine, which draws the chance, picks a clip and plays it if the source is
 * idle; PlayDialogueClip puts the enable test in front. checkLevelData tests the level settings
 * these steps rely on.
 */
#include "hud/gc_PlayerDialoguesManager.h"

#include "platform/CheckRules.h"
#include "platform/World.h"
#include "player/CorvaneFPSController.h"

namespace Corvane {

using platform::AudioClipRef;
using platform::AudioSource;

void gc_PlayerDialoguesManager::onCreate() { Initialize(); }

void gc_PlayerDialoguesManager::Initialize() {
    CorvaneFPSController* player = world().findObjectOfType<CorvaneFPSController>();
    if (player) {
        AudioSource& s = player->object().addComponent<AudioSource>();
        // Pitch and volume are copied once here, so changing the fields later does not reach the
        // source.
        s.pitch = DialoguePitch;
        s.volume = DialogueVolume;
        DialogueSource = &s;
    } else {
        world().log().warning("gc_PlayerDialoguesManager: no player in the scene; lines stay silent");
    }
    // Registered even without a player, so callers still find the manager; playLine then stops at
    // the empty DialogueSource.
    Instance.set(*this);
    Current = this;
}

void gc_PlayerDialoguesManager::onDestroy() { Instance.clear(*this); }

void gc_PlayerDialoguesManager::PlayDialogueClip(DialogueType _dialogueType) {
    if (!enableDialogues) return;
    switch (_dialogueType) {
        case DialogueType::Pickup: PlayPickupsDialogue(); break;
        case DialogueType::Kills: PlayKillsDialogue(); break;
    }
}

void gc_PlayerDialoguesManager::PlayPickupsDialogue() { playLine(pickupDialogueFrequency, PickupDialoguesList); }

void gc_PlayerDialoguesManager::PlayKillsDialogue() { playLine(killsDialogueFrequency, KillsDialoguesList); }

void gc_PlayerDialoguesManager::playLine(float chance, const std::vector<AudioClipRef>& clips) {
    platform::Random& random = world().random();
    // With a chance of 0.85 a draw of 0.84 goes on and one of 0.90 ends here.
    if (random.value() >= chance) return;
    // Picking before the busy test means that a line still sounding does not change how many draws
    // are taken from the world's shared random.
    const AudioClipRef clip = platform::pickRandomClip(random, clips);  // none from an empty list
    AudioSource* s = DialogueSource.get();
    if (!s || s->isPlaying()) return;  // never over a line that still sounds
    if (clip) s->playOneShot(clip, 1.0f);
}

}  // namespace Corvane

namespace Corvane {

void gc_PlayerDialoguesManager::checkLevelData(platform::CheckReport& report) const {
    platform::checkInRange(report, "pickupDialogueFrequency", pickupDialogueFrequency, 0, 1);
    platform::checkInRange(report, "killsDialogueFrequency", killsDialogueFrequency, 0, 1);
    // Empty lists are accepted while dialogues are off; the chances above are checked either way.
    if (!enableDialogues) return;
    if (PickupDialoguesList.empty()) report.fault("PickupDialoguesList", "is empty while dialogues are enabled");
    if (KillsDialoguesList.empty()) report.fault("KillsDialoguesList", "is empty while dialogues are enabled");
}

}  // namespace Corvane
