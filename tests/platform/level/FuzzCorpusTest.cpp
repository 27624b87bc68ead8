// Replays the fuzz seed corpus through the fuzz targets' own code, so the corpus and the
// properties the fuzzers check (messages for every rejection, nothing left of a rejected level,
// input scripts that survive a format round trip, a save text that reads back the same, a store
// file that is never lost) are exercised by every normal test run.
// File names say what is expected: ok_* is accepted, bad_* rejected.
#include <gtest/gtest.h>

#include "fuzz/CorpusReplay.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/PreferencesFileTarget.h"
#include "fuzz/SaveTextTarget.h"

namespace {

using fuzzing::replayCorpus;

TEST(FuzzCorpus, LevelLoader) { replayCorpus("level", &fuzzing::levelLoader); }
TEST(FuzzCorpus, LevelBake) { replayCorpus("level", &fuzzing::levelBake); }
TEST(FuzzCorpus, LevelCheck) { replayCorpus("level", &fuzzing::levelCheck); }
TEST(FuzzCorpus, InputScript) { replayCorpus("input", &fuzzing::inputScript); }
TEST(FuzzCorpus, Catalogue) { replayCorpus("catalogue", &fuzzing::catalogue); }
TEST(FuzzCorpus, SaveText) { replayCorpus("save", &fuzzing::saveText); }
TEST(FuzzCorpus, PreferencesFile) { replayCorpus("prefs", &fuzzing::preferencesFile); }

}  // namespace
