// The two programs as a user runs them: corvane-view offscreen prints what `corvane play` prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ViewerRun.h"

using namespace viewertest;

namespace {

// Runs the command through a shell and returns its standard output; error output goes to the
// test's own stderr. If popen fails, status keeps the caller's value, so callers start it at -1
// and a failed start cannot pass for exit code 0.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = pclose(p);
    return out;
}

TEST(ViewerProgram, PrintsTheRunnersOutputForTheSameLevelScriptAndSeed) {
    useOffscreenWhenHeadless();
    const std::string bin = CORVANE_BINARY_DIR;
    // Both programs get this same string, so the viewer's screenshot option is the one difference
    // in their arguments.
    const std::string args = std::string(" sample --levels ") + CORVANE_SOURCE_DIR + "/levels --input " +
                             CORVANE_SOURCE_DIR +
                             "/levels/sample.input --seconds 12 --seed 7 --prefs :memory: --quiet --verbose";
    int a = -1, b = -1;
    const std::string runner = run(bin + "/apps/corvane/corvane play" + args, a);
    const std::string viewed =
        run(bin + "/apps/viewer/corvane-view" + args + " --screenshot " + scratch("program.png").string(), b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_NE(runner.find("== summary =="), std::string::npos);
    EXPECT_EQ(runner.find("error:"), std::string::npos) << runner.substr(0, 400);
    EXPECT_EQ(viewed, runner);
}

}  // namespace
