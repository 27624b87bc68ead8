/*
 * Exercises the dialogue manager through its public calls and counts the one-shot sounds recorded
 * by the scene's audio. The chances under test are set to 0 or 1 so that results do not depend on
 * the random sequence; where the draws themselves matter, a copy of the runtime's generator
 * predicts the next value. Clip lengths decide when the source is busy and when it is free for
 * another line.
 */
#include <gtest/gtest.h>

#include "support/GameScene.h"

using namespace platform;
using Corvane::DialogueType;
using testsupport::GameScene;
using testsupport::makeClip;

namespace {
int lines(GameScene& s, const char* clip) { return s.audio().countOf(AudioEvent::Kind::OneShot, clip); }
// Sums over the clip names these tests use; a clip with another name would go uncounted.
int voiceLines(GameScene& s) { return lines(s, "pickup") + lines(s, "kill") + lines(s, "kill a") + lines(s, "kill b"); }
}  // namespace

TEST(Dialogues, InitializeAddsTheLineSourceToThePlayer) {
    GameScene s;
    ASSERT_TRUE(s.dialogues->source());
    EXPECT_EQ(&s.dialogues->source()->object(), &s.controller->object());
    EXPECT_FLOAT_EQ(s.dialogues->source()->pitch, 0.9f);
    EXPECT_FLOAT_EQ(s.dialogues->source()->volume, 0.45f);
    EXPECT_EQ(Corvane::gc_PlayerDialoguesManager::Instance.get(), s.dialogues.get());
}

TEST(Dialogues, TheChanceDecidesWhetherAnIdleSourcePlays) {
    struct Row {
        DialogueType type;
        float chance;
        int expected;  // of 40 tries, each with the source idle
    };
    for (const Row& row : {Row{DialogueType::Pickup, 0.0f, 0}, Row{DialogueType::Pickup, 1.0f, 40},
                           Row{DialogueType::Kills, 0.0f, 0}, Row{DialogueType::Kills, 1.0f, 40}}) {
        SCOPED_TRACE(static_cast<int>(row.type));
        SCOPED_TRACE(row.chance);
        GameScene s;
        auto& d = *s.dialogues;
        d.PickupDialoguesList = {makeClip("pickup", 0.01f)};
        d.KillsDialoguesList = {makeClip("kill", 0.01f)};
        // The other kind keeps an even chance and a filled list, so a call that mixed up the two
        // kinds could show in the second count below.
        d.pickupDialogueFrequency = d.killsDialogueFrequency = 0.5f;
        (row.type == DialogueType::Pickup ? d.pickupDialogueFrequency : d.killsDialogueFrequency) = row.chance;
        for (int i = 0; i < 40; ++i) {
            d.PlayDialogueClip(row.type);
            s.frames(1);  // longer than the clip: the source is idle again
        }
        EXPECT_EQ(lines(s, row.type == DialogueType::Pickup ? "pickup" : "kill"), row.expected);
        EXPECT_EQ(lines(s, row.type == DialogueType::Pickup ? "kill" : "pickup"), 0);
    }
}

TEST(Dialogues, AKillWhileALinePlaysPlaysNothingButUsesItsDraws) {
    GameScene s;
    auto& d = *s.dialogues;
    d.KillsDialoguesList = {makeClip("kill a", 2.0f), makeClip("kill b", 2.0f)};
    d.killsDialogueFrequency = 1.0f;
    d.PlayKillsDialogue();
    EXPECT_EQ(voiceLines(s), 1);
    s.frames(10);

    // A copy advances separately from the runtime's generator, so it must be taken before the
    // call. After one chance draw and one pick from two clips, both must give the same next value.
    Random expected = s.rt.random();  // the chance and the clip are drawn before the playing test
    expected.value();
    expected.range(0, 2);
    d.PlayKillsDialogue();
    EXPECT_EQ(voiceLines(s), 1);
    EXPECT_EQ(s.rt.random().value(), expected.value());

    // 2.1 s outlasts the 2 s clip, so the source is idle again.
    s.run(2.1);
    d.PlayKillsDialogue();
    EXPECT_EQ(voiceLines(s), 2) << "the next kill after the line ends plays";
}

TEST(Dialogues, DisabledDialoguesStopOnlyTheTestedEntryPoint) {
    GameScene s;
    auto& d = *s.dialogues;
    d.enableDialogues = false;
    d.PickupDialoguesList = {makeClip("pickup", 0.01f)};
    d.pickupDialogueFrequency = 1.0f;
    d.PlayDialogueClip(DialogueType::Pickup);
    EXPECT_EQ(lines(s, "pickup"), 0);
    d.PlayPickupsDialogue();  // its callers test enableDialogues themselves
    EXPECT_EQ(lines(s, "pickup"), 1);
}

TEST(Dialogues, AnUnknownKindDrawsNothingAndPlaysNothing) {
    GameScene s;
    auto& d = *s.dialogues;
    d.PickupDialoguesList = {makeClip("pickup", 0.01f)};
    d.KillsDialoguesList = {makeClip("kill", 0.01f)};
    d.pickupDialogueFrequency = d.killsDialogueFrequency = 1.0f;
    Random expected = s.rt.random();
    // Value 2 is neither Pickup nor Kills; with both chances at 1 and both lists filled, the
    // unknown kind is what has to stop a line.
    d.PlayDialogueClip(static_cast<DialogueType>(2));
    EXPECT_EQ(voiceLines(s), 0);
    EXPECT_EQ(s.rt.random().value(), expected.value()) << "no chance was drawn";
}

TEST(Dialogues, EmptyListsOrNoPlayerPlayNothing) {
    {
        GameScene s;
        // With both chances at 1, the empty lists are what keeps the source silent.
        s.dialogues->pickupDialogueFrequency = s.dialogues->killsDialogueFrequency = 1.0f;
        s.dialogues->PlayDialogueClip(DialogueType::Pickup);
        s.dialogues->PlayDialogueClip(DialogueType::Kills);
        s.frames(1);
        EXPECT_EQ(voiceLines(s), 0);
    }
    {
        testsupport::GameSceneOptions o;
        o.player = false;
        GameScene s(o);
        // Without a player there is no object to carry the source, yet the manager still registers
        // itself as Instance and takes calls.
        EXPECT_FALSE(s.dialogues->source());
        s.dialogues->KillsDialoguesList = {makeClip("kill", 1.0f)};
        s.dialogues->killsDialogueFrequency = 1.0f;
        s.dialogues->PlayKillsDialogue();
        EXPECT_EQ(voiceLines(s), 0);
        EXPECT_EQ(Corvane::gc_PlayerDialoguesManager::Instance.get(), s.dialogues.get());
    }
}
