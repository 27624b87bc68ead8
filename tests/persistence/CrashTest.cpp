// A game killed at any moment while saving: a forked child saves into three slots in a loop and
// is SIGKILLed at random moments, many times. What survives must be whole and consistent: each
// slot's record and scene name from the same save, "LastSavedKey" naming the slot of the last
// committed save, every record readable, and no slot's generation going backwards.
// CORVANE_CRASH_SECONDS sets how long it runs (default 3 s).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "SaveLevel.h"
#include "SaveTempDir.h"

using namespace savetests;

namespace {

const char* const kSlots[] = {"Slot1", "Slot2", "Slot3"};

// Forks a child that runs `child` (given the write end of a pipe, on which it writes one byte
// once it is ready, and never returns); returns its id once that byte has arrived, or -1.
pid_t forkUntilReady(const std::function<void(int ready)>& child) {
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
        ::_exit(3);
    }
    ::close(fds[1]);
    char byte = 0;
    const bool ready = pid > 0 && ::read(fds[0], &byte, 1) == 1;
    ::close(fds[0]);
    return ready ? pid : -1;
}

void signalReady(int ready) {
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(3);
}

// In the child: saves generation after generation from `first` on through the slot buttons (the
// record carries the generation as its health, the scene name and the progress message carry it
// too). Writes one byte to `ready` once the level is built, then never returns.
[[noreturn]] void saveForever(const std::string& store, int first, int ready) {
    SaveLevel level(SaveLevelOptions().store(store));
    level.rt.log().setCapture(false);
    std::vector<SaveSlotsHelper*> buttons;
    level.rt.beginBatch();
    for (const char* slot : kSlots) buttons.push_back(&level.saveSlot(slot));
    level.rt.endBatch();
    for (SaveSlotsHelper* b : buttons) b->_PlayerSaver = level.saver.get();
    signalReady(ready);
    for (int generation = first;; ++generation) {
        level.display->currentHealth = generation;
        level.rt.setActiveScene({"Scene " + std::to_string(generation), 0, ""});
        level.screens->ProgressMessage = "Message " + std::to_string(generation);
        for (SaveSlotsHelper* b : buttons) b->OnClick_SaveSlot();
    }
}

int numberAfter(const std::string& text, const std::string& prefix) {
    if (text.rfind(prefix, 0) != 0) return -1;
    return std::atoi(text.c_str() + prefix.size());
}

struct SlotState {
    int generation = 0;  // 0: never saved
    int order = 0;       // position of its last save in the child's sequence
};

TEST(SaveCrash, AKilledSaveLeavesEverySlotWholeConsistentAndNeverOlder) {
    SaveTempDir tmp("crash");
    double seconds = 3.0;
    if (const char* env = std::getenv("CORVANE_CRASH_SECONDS")) seconds = std::max(0.5, std::atof(env));
    std::minstd_rand random(20261225);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int previous[3] = {0, 0, 0};
    int previousMessage[3] = {-1, -1, -1};
    int kills = 0, progressed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end || kills < 10) {
        const int first = std::max({previous[0], previous[1], previous[2]}) + 1;
        const pid_t child = forkUntilReady([&](int ready) { saveForever(tmp.store(), first, ready); });
        ASSERT_GT(child, 0) << "the saving child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
        ++kills;

        Preferences prefs;
        ASSERT_TRUE(StoreHost::openFile(prefs, tmp.store()));
        ASSERT_TRUE(prefs.movedAsidePath().empty()) << "the store file was damaged";
        SlotState slots[3];
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(kSlots[i]);
            if (!prefs.hasKey(kSlots[i])) {
                EXPECT_EQ(previous[i], 0) << "a saved slot disappeared";
                EXPECT_FALSE(prefs.hasKey(std::string(kSlots[i]) + "_LoadedScene"));
                continue;
            }
            const auto record = nlohmann::json::parse(prefs.getString(kSlots[i]), nullptr, false);
            ASSERT_FALSE(record.is_discarded()) << "a record does not read whole";
            ASSERT_EQ(record.size(), 5u);
            const int generation = record["PlayerCurrentHealth"].get<int>();
            EXPECT_EQ(numberAfter(prefs.getString(std::string(kSlots[i]) + "_LoadedScene"), "Scene "), generation)
                << "record and scene name from different saves";
            // The message is flushed right after its record: never newer than it, never older than
            // the message seen before.
            const int message = numberAfter(prefs.getString(std::string(kSlots[i]) + "_ProgressMsg"), "Message ");
            EXPECT_LE(message, generation);
            EXPECT_GE(message, previousMessage[i]) << "a progress message went backwards";
            previousMessage[i] = message;
            EXPECT_GE(generation, previous[i]) << "a generation went backwards";
            if (generation > previous[i]) ++progressed;
            previous[i] = generation;
            slots[i] = {generation, generation * 3 + i};
        }
        int newest = -1;
        for (int i = 0; i < 3; ++i)
            if (slots[i].generation > 0 && (newest < 0 || slots[i].order > slots[newest].order)) newest = i;
        if (newest >= 0) {
            EXPECT_EQ(prefs.getString("LastSavedKey"), kSlots[newest]);
        }
        if (testing::Test::HasFailure()) break;
    }
    EXPECT_GT(progressed, 0) << "no save ever completed before a kill";
    RecordProperty("kills", kills);
}

// The progress message of a click is permanent once the click returns.
TEST(SaveCrash, TheProgressMessageSurvivesAKillRightAfterTheClick) {
    SaveTempDir tmp("message");
    const pid_t child = forkUntilReady([&](int ready) {
        SaveLevel level(SaveLevelOptions().store(tmp.store()));
        level.rt.beginBatch();
        SaveSlotsHelper& slot = level.saveSlot("Slot1");
        level.rt.endBatch();
        slot._PlayerSaver = level.saver.get();
        level.screens->ProgressMessage = "Storage, south corner";
        slot.OnClick_SaveSlot();
        signalReady(ready);
        for (;;) ::pause();
    });
    ASSERT_GT(child, 0);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    Preferences prefs;
    ASSERT_TRUE(StoreHost::openFile(prefs, tmp.store()));
    EXPECT_EQ(prefs.getString("Slot1_ProgressMsg"), "Storage, south corner");
    EXPECT_TRUE(prefs.hasKey("Slot1"));
}

}  // namespace
