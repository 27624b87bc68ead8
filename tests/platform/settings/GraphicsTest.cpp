/*
 * Checks the graphics settings as stored values: the list of screen modes, the switch to a
 * full-screen size and the quality levels. The host side supplies the modes and listens for size
 * changes, while the game side reads and sets.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/Runtime.h"
#include "platform/settings/Graphics.h"
#include "platform/settings/GraphicsHost.h"

using namespace platform;

namespace {

TEST(GraphicsSettings, ResolutionListKeepsRefreshRateDuplicates) {
    Runtime runtime;
    Graphics& g = runtime.install<Graphics>(runtime);
    GraphicsConfig config;
    config.resolutions = {{800, 600, 60}, {1280, 720, 50}, {1280, 720, 60}, {800, 600, 75}};
    GraphicsHost::applyConfig(g, config);
    ASSERT_EQ(g.resolutions().size(), 4u) << "the screen reports every mode; the menu de-duplicates";
    EXPECT_EQ(g.resolutions()[2], (Resolution{1280, 720, 60}));

    std::vector<std::pair<int, int>> heard;
    GraphicsHost::addResolutionListener(g, [&](int w, int h) { heard.emplace_back(w, h); });
    EXPECT_TRUE(g.setFullScreenResolution(1280, 720));
    // The request names no refresh rate. Two modes fit 1280 x 720, at 50 and 60, and the one with
    // 60 becomes current.
    EXPECT_EQ(g.currentResolution(), (Resolution{1280, 720, 60}));
    EXPECT_TRUE(g.fullScreen());
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{1280, 720}}));
}

TEST(GraphicsSettings, NonPositiveSizesAreRefused) {
    Runtime runtime;
    Graphics& g = runtime.install<Graphics>(runtime);
    Resolution before = g.currentResolution();
    // One bad side is enough for a refusal, be it zero or negative, and the earlier resolution
    // stays current.
    for (auto [w, h] : {std::pair{0, 720}, std::pair{1280, -1}}) {
        EXPECT_FALSE(g.setFullScreenResolution(w, h));
        EXPECT_EQ(g.currentResolution(), before);
    }
    EXPECT_TRUE(runtime.log().contains("Graphics: refused resolution 0 x 720"));
}

TEST(GraphicsSettings, QualityValuesAreKeptAsSet) {
    Runtime runtime;
    Graphics& g = runtime.install<Graphics>(runtime);
    // Shadow quality starts at 2 before anything is set, so setting 1 below is a real change.
    EXPECT_EQ(g.shadowQuality(), 2);
    g.setTextureLevel(3);
    g.setAntiAliasing(8);
    g.setShadowQuality(1);
    g.setVSyncCount(1);
    EXPECT_EQ(g.textureLevel(), 3);
    EXPECT_EQ(g.antiAliasing(), 8);
    EXPECT_EQ(g.shadowQuality(), 1);
    EXPECT_EQ(g.vSyncCount(), 1);
}

}  // namespace
