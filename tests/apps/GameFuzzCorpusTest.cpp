// Replays the seed corpus of the game-level fuzz target: levels placing the game's components,
// run for a few frames (ok_* loads, bad_* is rejected with its faults).
#include <gtest/gtest.h>

#include "fuzz/CorpusReplay.h"
#include "fuzz/GameLevelTarget.h"

namespace {

TEST(FuzzCorpus, GameLevel) { fuzzing::replayCorpus("game", &fuzzing::gameLevel); }

}  // namespace
