// Replays the seed corpus of the player-saver fuzz target: stored records read into the game's
// PlayerSaver (ok_* reads and arms the resume, bad_* starts fresh).
#include <gtest/gtest.h>

#include "fuzz/CorpusReplay.h"
#include "fuzz/PlayerSaverTarget.h"

namespace {

TEST(FuzzCorpus, PlayerSaver) { fuzzing::replayCorpus("saver", &fuzzing::playerSaver); }

}  // namespace
