/*
 * Writes small files into a temporary folder and checks which paths readFileText() accepts under a
 * 10 byte limit, which reason it gives for a refusal and what it leaves in the text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/level/FileText.h"

namespace fs = std::filesystem;
using platform::level::readFileText;

namespace {

TEST(FileText, ReadsRegularFilesUpToTheLimitAndNamesWhyItRefusesTheRest) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::path(::testing::TempDir()) / ("file_text_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    struct Row {
        const char* what;
        std::string content;  // written to dir/what unless the row names another path
        std::string path;
        bool ok;
        const char* problem;
    } rows[] = {
        {"empty", "", "", true, ""},
        {"at the limit", std::string(10, 'x'), "", true, ""},
        {"one byte past the limit", std::string(11, 'x'), "", false, "is larger than the 10 byte limit"},
        {"missing", "", (dir / "nothing-here").string(), false, "does not exist"},
        {"a directory", "", (dir / "folder").string(), false, "is a directory"},
        {"a device", "", "/dev/null", false, "is not a regular file"},
        // Its size reads as 0, so only reading to the end finds its text.
        {"a size that is only a hint", "", "/proc/self/status", false, "is larger than the 10 byte limit"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string path = r.path;
        if (path.empty()) {
            path = (dir / r.what).string();
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before it is read.
            std::ofstream(path, std::ios::binary) << r.content;
        }
        // Starts non-empty so that both outcomes show: the empty file must replace it with "", and
        // a refusal must leave "old".
        std::string text = "old", problem;
        EXPECT_EQ(readFileText(path, text, problem, 10), r.ok);
        EXPECT_EQ(problem, r.problem);
        EXPECT_EQ(text, r.ok ? r.content : "old") << "a refused file leaves the text alone";
    }
    std::string text, problem;
    // The same file is refused above at 10 bytes; without that argument the default limit is large
    // enough for it.
    EXPECT_TRUE(readFileText("/proc/self/status", text, problem)) << problem;
    EXPECT_NE(text.find("Name:"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
