// Offscreen screenshots of the sample level: size, content, and the HUD's health bar where the
// UI records say it is, filled as far as its fillAmount says.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "ViewerRun.h"
#include "platform/Runtime.h"
#include "platform/ui/Ui.h"
#include "viewer/Screenshot.h"

using namespace viewertest;

namespace {

struct Bar {
    platform::ScreenRect rect;  // UI screen pixels, origin bottom-left
    float fill = -1;
    platform::Vec2 uiScreen;
};

// Plays a script to `seconds` and keeps the UI element at `path` as the last frame had it.
Bar shoot(const std::string& png, double seconds, int width, int height, const char* script = "sample.input",
          const char* path = "HUD Canvas/HUD/HealthSlider") {
    Bar bar;
    viewer::ViewerOptions v;
    v.run = sampleRun(script, seconds);
    v.width = width;
    v.height = height;
    v.screenshot = png;
    v.run.afterTick = [&, path](platform::Runtime& rt, std::int64_t) {
        platform::SceneObject* o = rt.findByPath(path);
        auto* ui = rt.findService<platform::Ui>();
        if (o && ui) {
            bar.rect = o->getComponent<platform::UiRect>()->screenRect();
            if (auto* image = o->getComponent<platform::Image>()) bar.fill = image->fillAmount();
            bar.uiScreen = {static_cast<float>(ui->screenWidth()), static_cast<float>(ui->screenHeight())};
        }
        return true;
    };
    RunResult r = runViewer(v, "shot-state.json");
    EXPECT_EQ(r.code, 0) << r.errors;
    return bar;
}

const unsigned char* pixel(const viewer::Pixels& p, int x, int y) {
    return &p.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3];
}

// The health bar's red, whatever the vignette over it darkens it to.
bool barRed(const unsigned char* c) { return c[0] > 60 && c[0] > 3 * c[1] && c[0] > 3 * c[2]; }

TEST(Screenshot, SampleLevelAfterTheFallShowsTheHealthBarFilledAsItsRecordSays) {
    const std::string png = scratch("sample-16s.png").string();
    // 16 s into the desktop script: the fall has hurt, and the bar has settled below full.
    Bar bar = shoot(png, 16, 1280, 720);
    ASSERT_GT(bar.fill, 0.1f);
    ASSERT_LT(bar.fill, 0.9f);

    viewer::Pixels p;
    ASSERT_TRUE(viewer::readPng(png, p));
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // Not uniform: several colours, none covering (nearly) all of it.
    std::map<int, std::size_t> colours;
    std::size_t samples = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3 * 7, ++samples)
        ++colours[p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]];
    EXPECT_GE(colours.size(), 4u);
    for (auto& [colour, count] : colours) EXPECT_LT(count, samples * 9 / 10) << std::hex << colour;

    // The bar's rect on the picture (the UI screen scaled to it, y from the top).
    const float sx = 1280 / bar.uiScreen.x, sy = 720 / bar.uiScreen.y;
    const float x0 = bar.rect.min.x * sx, x1 = bar.rect.max.x * sx;
    const int row = static_cast<int>(std::lround(720 - (bar.rect.min.y + bar.rect.max.y) * 0.5f * sy));
    const float fillEnd = x0 + (x1 - x0) * bar.fill;
    int firstRed = -1, lastRed = -1;
    for (int x = 0; x < 1280; ++x)
        if (barRed(pixel(p, x, row))) {
            if (firstRed < 0) firstRed = x;
            lastRed = x;
        }
    ASSERT_GE(firstRed, 0) << "no bar colour on row " << row;
    EXPECT_NEAR(firstRed, x0, 2.0);
    EXPECT_NEAR(lastRed + 1, fillEnd, 2.0);
    // Every pixel in between is the bar's colour.
    for (int x = firstRed; x <= lastRed; ++x) ASSERT_TRUE(barRed(pixel(p, x, row))) << "x " << x;
}

TEST(Screenshot, TakesTheSizeAsked) {
    const struct { int w, h; } sizes[] = {{1280, 720}, {640, 480}, {320, 200}};
    for (auto s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const std::string png = scratch("size.png").string();
        std::filesystem::remove(png);
        Bar bar = shoot(png, 1, s.w, s.h);
        viewer::Pixels p;
        ASSERT_TRUE(viewer::readPng(png, p));
        EXPECT_EQ(p.width, s.w);
        EXPECT_EQ(p.height, s.h);
        // Early on the bar is filling up: red up to where its fill amount ends.
        ASSERT_GT(bar.fill, 0.2f);
        const float fh = static_cast<float>(s.h), fw = static_cast<float>(s.w);
        const int row =
            static_cast<int>(std::lround(fh - (bar.rect.min.y + bar.rect.max.y) * 0.5f * fh / bar.uiScreen.y));
        const int end = static_cast<int>((bar.rect.min.x + bar.rect.width() * bar.fill) * fw / bar.uiScreen.x);
        EXPECT_TRUE(barRed(pixel(p, end - 3, row)));
        EXPECT_FALSE(barRed(pixel(p, end + 3, row)));
    }
}

// The game-over prompt: its text shows in its rect, in white, only once the game shows it.
TEST(Screenshot, TheGameOverPromptIsDrawnInItsRectOnceShown) {
    const struct {
        double seconds;
        bool shown;
    } cases[] = {{13.0, false}, {15.9, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::string png = scratch("game-over.png").string();
        Bar text = shoot(png, c.seconds, 1280, 720, "sample_death.input", "HUD Canvas/GameOver/RestartText");
        viewer::Pixels p;
        ASSERT_TRUE(viewer::readPng(png, p));
        const float sx = 1280 / text.uiScreen.x, sy = 720 / text.uiScreen.y;
        int inside = 0, outside = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const unsigned char* px = pixel(p, x, y);
                if (px[0] < 180 || px[1] < 180 || px[2] < 180) continue;
                const float ux = (static_cast<float>(x) + 0.5f) / sx, uy = (720.0f - static_cast<float>(y) - 0.5f) / sy;
                (text.rect.contains({ux, uy}) ? inside : outside)++;
            }
        EXPECT_EQ(outside, 0);
        if (c.shown)
            EXPECT_GT(inside, 200);
        else
            EXPECT_EQ(inside, 0);
    }
}

}  // namespace
