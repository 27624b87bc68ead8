// The level's "graphics" section: the screen's display modes and its current size.
#include <gtest/gtest.h>

#include "platform/level/LevelTestKit.h"
#include "platform/settings/Graphics.h"

using namespace platform;
using namespace leveltest;

namespace {

// Installs the graphics service before a test loads its level, so the section has something to
// apply to. The reference is valid only while this world and its runtime exist.
struct GraphicsWorld : LevelWorld {
    Graphics& graphics;
    GraphicsWorld() : graphics(rt->install<Graphics>(*rt)) {}
};

// Wraps the text as the value of the "graphics" member, so the argument must be a complete JSON
// value.
std::string level(const char* graphics) { return std::string(R"({"graphics": )") + graphics + "}"; }

TEST(GraphicsSection, ModesKeepTheirRefreshRateDuplicatesAndTheCurrentSizeIsApplied) {
    GraphicsWorld w;
    const auto res = w.load(level(R"({"resolutions": [{"width": 800, "height": 600, "refreshRate": 60},
                                                      {"width": 800, "height": 600, "refreshRate": 75},
                                                      {"width": 1024, "height": 768}],
                                      "current": {"width": 1024, "height": 768}})"));
    // The message checks for an empty list first, because front() on an empty vector is undefined.
    ASSERT_TRUE(res.ok) << (res.errors.empty() ? "" : res.errors.front());
    // The two 800 by 600 modes stay apart since their rates differ, the order is that of the text,
    // and the mode without a rate gets 60.
    const std::vector<Resolution> expected{{800, 600, 60}, {800, 600, 75}, {1024, 768, 60}};
    EXPECT_EQ(w.graphics.resolutions(), expected);
    EXPECT_EQ(w.graphics.currentResolution(), (Resolution{1024, 768, 60}));
}

TEST(GraphicsSection, WithoutTheSectionOrWithEmptyMembersTheScreenKeepsWhatItHad) {
    for (const char* text : {"{}", R"({"graphics": {}})", R"({"graphics": {"resolutions": []}})"}) {
        GraphicsWorld w;
        // Taken from this world before the load, so the test holds whatever the default modes are.
        const std::vector<Resolution> before = w.graphics.resolutions();
        const Resolution current = w.graphics.currentResolution();
        ASSERT_TRUE(w.load(text).ok) << text;
        EXPECT_EQ(w.graphics.resolutions(), before) << text;
        EXPECT_EQ(w.graphics.currentResolution(), current) << text;
    }
}

// For the current size, 0 in both members is allowed and keeps what is there, but 1024 by 0 is a
// fault. The index in a message is that of the faulty mode, so the valid first entry in the second
// case is not blamed.
TEST(GraphicsSection, SizesThatAreNotPositiveAndUnknownMembersAreFaults) {
    struct Case {
        const char* graphics;
        const char* fault;
    } cases[] = {
        {R"({"resolutions": [{"width": 0, "height": 600}]})",
         "test.json: graphics.resolutions[0]: width and height must be positive"},
        {R"({"resolutions": [{"width": 800, "height": 600}, {"width": 640, "height": -1}]})",
         "test.json: graphics.resolutions[1]: width and height must be positive"},
        {R"({"current": {"width": 1024, "height": 0}})",
         "test.json: graphics.current: width and height must be positive (or both 0 to keep the current size)"},
        {R"({"modes": []})", "modes"},
    };
    for (const Case& c : cases) {
        GraphicsWorld w;
        const Resolution current = w.graphics.currentResolution();
        const auto res = w.load(level(c.graphics));
        EXPECT_FALSE(res.ok) << c.graphics;
        // Stops the test here if there is no message, since front() is called next.
        ASSERT_FALSE(res.errors.empty()) << c.graphics;
        EXPECT_NE(res.errors.front().find(c.fault), std::string::npos) << res.errors.front();
        EXPECT_EQ(w.graphics.currentResolution(), current) << "nothing of a rejected level applies";
    }
}

}  // namespace
