// The sample level's two save runs, end to end through the runner on one store file, as the main
// job plays them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SaveTempDir.h"
#include "support/SampleRun.h"

using testsupport::counter;
using testsupport::hasLine;

namespace {

// Both runs share these settings and differ in script, length and store path. Passing the same
// path twice is what lets the second run find the first one's save.
testsupport::SampleRun play(const std::string& script, double seconds, const std::string& store) {
    return testsupport::playSample(script, seconds, "saves", false, store);
}

// Counts lines by their tail, so whatever a log line carries before the text is ignored. The size
// test must come first: on a shorter line the unsigned subtraction would wrap round and compare
// would throw.
int countEnding(const std::string& out, const std::string& text) {
    std::istringstream lines(out);
    int n = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) ++n;
    return n;
}

TEST(SaveSampleLevel, SaveDieResumeThenTheNextRunLoadsTheSlot) {
    savetests::SaveTempDir tmp("sample");
    const testsupport::SampleRun first = play("sample_save.input", 20.0, tmp.store());
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(hasLine(first.out, "Data Saved with key : Slot1")) << first.out;
    EXPECT_TRUE(hasLine(first.out, "Game over: reloading scene 0 (\"sample\")"));
    EXPECT_TRUE(hasLine(first.out, "Data Retrieved from Key : Slot1"));
    // These are offsets of the first occurrence in the whole output, so the smaller one was
    // printed earlier.
    const auto one = first.out.find("Save Register: resumed after save point 1");
    const auto two = first.out.find("Save Register: resumed after save point 2");
    ASSERT_NE(one, std::string::npos) << first.out;
    ASSERT_NE(two, std::string::npos);
    EXPECT_LT(one, two) << "the predecessor's event first";
    EXPECT_EQ(countEnding(first.out, "resumed after save point 1"), 1) << "once, though the point is walked through";
    EXPECT_EQ(counter(first.out, "saves"), 1.0);
    EXPECT_EQ(counter(first.out, "loads"), 1.0);

    // tmp is still in scope here, so its folder and the store written by the first run are still
    // on disk.
    const testsupport::SampleRun second = play("sample_load.input", 4.0, tmp.store());
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(countEnding(second.out, "Data Retrieved from Key : Slot1"), 2) << second.out;  // at start, then the click
    EXPECT_EQ(counter(second.out, "loads"), 2.0);
    EXPECT_EQ(counter(second.out, "saves"), 0.0);
}

}  // namespace
