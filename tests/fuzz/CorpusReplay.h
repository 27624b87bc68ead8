#pragma once
// Replays one folder of the fuzz seed corpus through a target in a normal test. File names say
// what is expected: ok_* is accepted, bad_* rejected.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/level/FileText.h"

namespace fuzzing {

inline void replayCorpus(const char* folder, bool (*target)(const std::uint8_t*, std::size_t)) {
    namespace fs = std::filesystem;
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

}  // namespace fuzzing
