// Replays the fuzz seed corpus through the fuzz targets' own code, so the corpus and the
// properties the fuzzers check (messages for every rejection, nothing left of a rejected level,
// input scripts that survive a format round trip) are exercised by every normal test run.
// File names say what is expected: ok_* is accepted, bad_* rejected.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/FuzzTargets.h"
#include "platform/level/FileText.h"

namespace fs = std::filesystem;

namespace {

void replay(const char* folder, bool (*target)(const std::uint8_t*, std::size_t)) {
    const fs::path dir = fs::path(CORVANE_SOURCE_DIR) / "tests/fuzz/corpus" / folder;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::string bytes, problem;
        ASSERT_TRUE(platform::level::readFileText(entry.path().string(), bytes, problem)) << problem;
        const bool accepted = target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(accepted, name.rfind("ok_", 0) == 0);
        ++files;
    }
    EXPECT_GE(files, 4) << "seed corpus missing in " << dir;
}

TEST(FuzzCorpus, LevelLoader) { replay("level", &fuzzing::levelLoader); }
TEST(FuzzCorpus, InputScript) { replay("input", &fuzzing::inputScript); }

}  // namespace
