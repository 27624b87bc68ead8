#pragma once
// The player character's voice lines: a pickup or kill line plays by chance and never over a
// line that is still sounding.
//
// One per playable scene, reachable through `Instance` (none once its object is destroyed).
// Lifecycle: onCreate runs Initialize (adds the line source to the player controller's object
// with DialoguePitch and DialogueVolume) and then registers `Instance` and DialogueLines::Current.
// The chance and the clip are drawn before the playing test, so a line refused because another
// still sounds has used its chance. A draw equal to the chance refuses, so a chance of 0 never
// plays and 1 always does. An empty list plays nothing for that kind.
#include <string_view>
#include <vector>

#include "SharedTypes.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Ref.h"
#include "platform/SceneInstance.h"
#include "platform/audio/Audio.h"
#include "player/DialogueLines.h"

namespace Corvane {

class gc_PlayerDialoguesManager : public DialogueLines {
public:
    using DialogueType = Corvane::DialogueType;

    bool enableDialogues = true;
    float pickupDialogueFrequency = 0.85f;  // chance in [0, 1] that a pickup line plays
    float killsDialogueFrequency = 0.85f;   // chance in [0, 1] that a kill line plays
    float DialoguePitch = 0.9f;
    float DialogueVolume = 0.45f;
    std::vector<platform::AudioClipRef> PickupDialoguesList;
    std::vector<platform::AudioClipRef> KillsDialoguesList;
    static inline platform::SceneInstance<gc_PlayerDialoguesManager> Instance;

    void Initialize();
    // Nothing unless enableDialogues; then the line of that kind.
    void PlayDialogueClip(DialogueType _dialogueType) override;
    // The same without the enableDialogues test (callers test it).
    void PlayPickupsDialogue();
    void PlayKillsDialogue();

    const platform::Ref<platform::AudioSource>& source() const { return DialogueSource; }

    void onCreate() override;
    void onDestroy() override;

    PLATFORM_TYPE(gc_PlayerDialoguesManager) {
        FIELD(enableDialogues);
        FIELD(pickupDialogueFrequency);
        FIELD(killsDialogueFrequency);
        FIELD(DialoguePitch);
        FIELD(DialogueVolume);
        FIELD(PickupDialoguesList);
        FIELD(KillsDialoguesList);
        FIELD(DialogueSource, platform::kPrivate | platform::kRuntime);
        CHECK_RULES(checkLevelData);
    }
    // With dialogues on, a line is picked from each list; the frequencies are chances.
    void checkLevelData(platform::CheckReport& report) const;

private:
    void playLine(float chance, const std::vector<platform::AudioClipRef>& clips);
    platform::Ref<platform::AudioSource> DialogueSource;
};

}  // namespace Corvane
