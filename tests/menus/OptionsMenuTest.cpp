// The graphics options: reading and applying the stored settings, the step cycles, the
// resolution that is stepped first and applied with its own button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MainMenuController.h"
#include "menus/MenuFixture.h"
#include "menus/OptionsMenuController.h"
#include "platform/settings/Graphics.h"
#include "platform/settings/GraphicsHost.h"

using namespace platform;
using Corvane::MainMenuController;
using Corvane::OptionsMenuController;
using menutest::MenuFixture;

namespace {

// A main menu with the options panel; `before` runs on the store and screen before it starts.
struct Options : MenuFixture {
    Ref<OptionsMenuController> options;
    Ref<Text> texture, aa, shadows, vsync, resolution;
    explicit Options(const std::function<void(Options&)>& before = {}) {
        // Runs before the scene loads because the controller reads the store and applies it when
        // it starts; a value stored later reaches it only through a step.
        if (before) before(*this);
        scene("Main Menu", [this] {
            SceneObject& o = rt.createObject("Menu");
            o.addComponent<MainMenuController>();
            auto& c = o.addComponent<OptionsMenuController>();
            auto label = [&](const char* name) {
                Text& t = rt.createObject(name, &o).addComponent<Text>();
                // A text the controller never shows, so a label it leaves alone can be told from
                // one it wrote; the case with values outside the tables relies on it.
                t.text = "unset";
                return Ref<Text>(&t);
            };
            c.TextureQualityValue = texture = label("Texture");
            c.AntiAliasingValue = aa = label("AA");
            c.ShadowsValue = shadows = label("Shadows");
            c.VSyncValue = vsync = label("VSync");
            c.ResolutionValue = resolution = label("Resolution");
            options = &c;
        });
        load("Main Menu");
        // One frame lets the controllers start and fill the labels; any sounds up to then are
        // dropped so that tests count only those of their own clicks.
        frames(1);
        audio().clearEvents();
    }
    Graphics& graphics() { return rt.service<Graphics>(); }
};

TEST(OptionsRead, AFreshInstallShowsTheDefaultsAndTheCurrentSize) {
    Options s;
    EXPECT_EQ(s.texture->text, "ULTRA");
    EXPECT_EQ(s.aa->text, "Disabled");
    EXPECT_EQ(s.shadows->text, "Hard & Soft");
    EXPECT_EQ(s.vsync->text, "Disabled");
    EXPECT_EQ(s.resolution->text, "1920 X 1080");
    EXPECT_FALSE(s.prefs().hasKey("CFPS_Shadows")) << "read as \"All\", not written";
    EXPECT_EQ(s.graphics().shadowQuality(), 2);
    // The default screen lists four modes, two of them the same size at other refresh rates.
    EXPECT_EQ(s.options->AllResolutions, (std::vector<Vec2>{{1280, 720}, {1600, 900}, {1920, 1080}}));
}

TEST(OptionsRead, StoredValuesAreShownAndApplied) {
    struct Case {
        // These three numbers reach the engine just as they are stored. Only the shadows text is
        // translated, to quality 0, 1 or 2.
        int texture, aa, vsync;
        const char* shadows;
        const char* labels[4];
        int applied[4];  // texture, aa, shadow quality, vsync
    } cases[] = {
        {1, 2, 1, "Disable", {"HIGH", "2X", "Disable", "Enabled"}, {1, 2, 0, 1}},
        {2, 4, 0, "HardOnly", {"MEDIUM", "4X", "Hard", "Disabled"}, {2, 4, 1, 0}},
        {3, 8, 1, "All", {"LOW", "8X", "Hard & Soft", "Enabled"}, {3, 8, 2, 1}},
        // Values outside the tables leave the labels and are applied as stored; an unknown
        // shadows text applies nothing (the engine keeps its quality 2).
        {7, 3, 5, "Soft", {"unset", "unset", "unset", "unset"}, {7, 3, 2, 5}},
    };
    for (const Case& c : cases) {
        // Each case gets a whole new menu, since stored values are read at the start. In the
        // second one 2, 4, 0 and "HardOnly" must come out as MEDIUM, 4X, Disabled and Hard, with
        // shadow quality 1.
        Options s([&](Options& o) {
            o.prefs().setInt("CFPS_masterTextureLimit", c.texture);
            o.prefs().setInt("CFPS_antiAliasing", c.aa);
            o.prefs().setInt("CFPS_VSync", c.vsync);
            o.prefs().setString("CFPS_Shadows", c.shadows);
        });
        EXPECT_EQ(s.texture->text, c.labels[0]) << c.texture;
        EXPECT_EQ(s.aa->text, c.labels[1]) << c.aa;
        EXPECT_EQ(s.shadows->text, c.labels[2]) << c.shadows;
        EXPECT_EQ(s.vsync->text, c.labels[3]) << c.vsync;
        EXPECT_EQ(s.graphics().textureLevel(), c.applied[0]);
        EXPECT_EQ(s.graphics().antiAliasing(), c.applied[1]);
        EXPECT_EQ(s.graphics().shadowQuality(), c.applied[2]);
        EXPECT_EQ(s.graphics().vSyncCount(), c.applied[3]);
    }
}

TEST(OptionsStep, FourAntiAliasingStepsGoRoundStoringEachValue) {
    Options s;
    const std::pair<const char*, int> steps[] = {{"2X", 2}, {"4X", 4}, {"8X", 8}, {"Disabled", 0}};
    int clicks = 0;
    for (const auto& [label, value] : steps) {
        s.options->ChangeAntiAliasing();
        EXPECT_EQ(s.aa->text, label);
        // The fallback of -1 keeps a missing key from passing as the 0 that the last step must
        // really store.
        EXPECT_EQ(s.prefs().getInt("CFPS_antiAliasing", -1), value);
        EXPECT_EQ(s.graphics().antiAliasing(), value);
        EXPECT_EQ(s.plays("Button Click"), ++clicks);
    }
}

TEST(OptionsStep, ShadowsGoFromHardAndSoftToDisabledToHardAndBack) {
    Options s;
    // Three forms of one state: the label, the stored text and the engine's quality. A step to off
    // shows "Disabled" but stores "Disable", and a later start shows that stored state as
    // "Disable".
    const struct {
        const char* label;
        const char* stored;
        int quality;
    } steps[] = {{"Disabled", "Disable", 0}, {"Hard", "HardOnly", 1}, {"Hard & Soft", "All", 2}};
    for (const auto& step : steps) {
        s.options->ChangeShadows();
        EXPECT_EQ(s.shadows->text, step.label);
        EXPECT_EQ(s.prefs().getString("CFPS_Shadows"), step.stored);
        EXPECT_EQ(s.graphics().shadowQuality(), step.quality);
    }
}

TEST(OptionsStep, TextureAndVSyncCycleWithTheirSteppedLabels) {
    Options s;
    // Stepped labels are in mixed case, "High", while the same level read at the start shows as
    // "HIGH", so the two sets of texts are not interchangeable.
    const std::pair<const char*, int> texture[] = {{"High", 1}, {"Medium", 2}, {"Low", 3}, {"Ultra", 0}};
    for (const auto& [label, value] : texture) {
        s.options->ChangeTextureQuality();
        EXPECT_EQ(s.texture->text, label);
        EXPECT_EQ(s.prefs().getInt("CFPS_masterTextureLimit", -1), value);
        EXPECT_EQ(s.graphics().textureLevel(), value);
    }
    const std::pair<const char*, int> vsync[] = {{"Enabled", 1}, {"Disabled", 0}};
    for (const auto& [label, value] : vsync) {
        s.options->ChangeVSync();
        EXPECT_EQ(s.vsync->text, label);
        EXPECT_EQ(s.prefs().getInt("CFPS_VSync", -1), value);
        EXPECT_EQ(s.graphics().vSyncCount(), value);
    }
}

TEST(OptionsStep, TheTextureStepStartsFromTheLiveEngineLevelNotTheStoredOne) {
    Options s;
    // Store and engine are made to disagree: a step from the engine's 2 gives 3, "Low", while one
    // from the stored 0 would give 1, "High".
    s.prefs().setInt("CFPS_masterTextureLimit", 0);
    s.graphics().setTextureLevel(2);
    s.options->ChangeTextureQuality();
    EXPECT_EQ(s.texture->text, "Low");
    EXPECT_EQ(s.prefs().getInt("CFPS_masterTextureLimit", -1), 3);
}

TEST(OptionsStep, AValueOutsideItsCycleIsStoredAndAppliedAgainUnchanged) {
    Options s;
    // Everything here is set after the start, so the labels still show the defaults. Texture is
    // put into the engine, where its step starts; anti-aliasing, vsync and shadows go into the
    // store, which their steps read.
    s.graphics().setTextureLevel(9);
    s.prefs().setInt("CFPS_antiAliasing", 3);
    s.prefs().setInt("CFPS_VSync", 2);
    s.prefs().setString("CFPS_Shadows", "Soft");
    // Differs from the default quality 2, so a step that fell back to "All" would be noticed.
    s.graphics().setShadowQuality(1);
    s.options->ChangeTextureQuality();
    s.options->ChangeAntiAliasing();
    s.options->ChangeVSync();
    s.options->ChangeShadows();
    EXPECT_EQ(s.prefs().getInt("CFPS_masterTextureLimit", -1), 9);
    EXPECT_EQ(s.graphics().textureLevel(), 9);
    EXPECT_EQ(s.prefs().getInt("CFPS_antiAliasing", -1), 3);
    // The 3 was only written to the store above, so finding it in the engine shows that the step
    // applies an unchanged value too.
    EXPECT_EQ(s.graphics().antiAliasing(), 3);
    EXPECT_EQ(s.prefs().getInt("CFPS_VSync", -1), 2);
    EXPECT_EQ(s.graphics().vSyncCount(), 2);
    EXPECT_EQ(s.prefs().getString("CFPS_Shadows"), "Soft");
    EXPECT_EQ(s.graphics().shadowQuality(), 1) << "nothing applied";
    EXPECT_EQ(s.texture->text, "ULTRA") << "labels stay as read";
    EXPECT_EQ(s.aa->text, "Disabled");
    EXPECT_EQ(s.vsync->text, "Disabled");
    EXPECT_EQ(s.shadows->text, "Hard & Soft");
    // The click sound does not depend on the value moving: four steps, four sounds.
    EXPECT_EQ(s.plays("Button Click"), 4);
}

TEST(OptionsResolution, StepsWrapFromTheLastPairAndNothingAppliesBeforeTheApplyButton) {
    Options s;
    const Resolution before = s.graphics().currentResolution();
    // The start size 1920 X 1080 is the last of the three pairs, so the first step wraps to 1280 X
    // 720; the fourth wraps again and leaves that pair chosen for the apply button.
    const char* steps[] = {"1280 X 720", "1600 X 900", "1920 X 1080", "1280 X 720"};
    for (const char* label : steps) {
        s.options->ChangeResolution();
        EXPECT_EQ(s.resolution->text, label);
        EXPECT_EQ(s.graphics().currentResolution(), before);
        EXPECT_FALSE(s.prefs().hasKey("CFPS_Width"));
        EXPECT_FALSE(s.prefs().hasKey("CFPS_Height"));
    }
    s.options->SetResolution();
    EXPECT_EQ(s.graphics().currentResolution().width, 1280);
    EXPECT_EQ(s.graphics().currentResolution().height, 720);
    EXPECT_EQ(s.prefs().getInt("CFPS_Width"), 1280);
    EXPECT_EQ(s.prefs().getInt("CFPS_Height"), 720);
}

TEST(OptionsResolution, AStoredSupportedSizeIsAppliedAtStart) {
    Options s([](Options& o) {
        o.prefs().setInt("CFPS_Width", 1600);
        o.prefs().setInt("CFPS_Height", 900);
    });
    EXPECT_EQ(s.resolution->text, "1600 X 900");
    EXPECT_EQ(s.graphics().currentResolution(), (Resolution{1600, 900, 60}));
}

// Stored sizes are outside input: only a positive size the screen has is applied; otherwise the
// current resolution stays, is shown, and the steps start from it.
TEST(OptionsResolution, AStoredSizeThatIsNotPositiveOrNotOnTheScreenKeepsTheCurrentOne) {
    // Zero, a negative width, a zero height beside a listed width, a positive size the screen
    // lacks, and a listed size with its sides swapped: 720 by 1280 must not match 1280 by 720.
    const std::pair<int, int> stored[] = {{0, 0}, {-1280, 720}, {1280, 0}, {1024, 768}, {720, 1280}};
    for (const auto& [w, h] : stored) {
        Options s([&](Options& o) {
            o.prefs().setInt("CFPS_Width", w);
            o.prefs().setInt("CFPS_Height", h);
        });
        EXPECT_EQ(s.resolution->text, "1920 X 1080") << w << "x" << h;
        EXPECT_EQ(s.graphics().currentResolution(), (Resolution{1920, 1080, 60})) << w << "x" << h;
        // The missing log line shows that the size is turned down before Graphics is asked to set
        // it, rather than refused there.
        EXPECT_FALSE(s.rt.log().contains("Graphics: refused resolution")) << w << "x" << h;
        s.options->ChangeResolution();
        EXPECT_EQ(s.resolution->text, "1280 X 720") << "the step moves on from the current size";
        EXPECT_EQ(s.prefs().getInt("CFPS_Width"), w) << "nothing stored before the apply button";
    }
}

TEST(OptionsResolution, AScreenWithoutTheCurrentSizeInItsListDoesNotStep) {
    Options s([](Options& o) {
        // Neither mode is the running 1920 X 1080, so the current size has no place in the list
        // and a step has no position to move on from. The list is replaced before the start, when
        // the controller reads it.
        platform::GraphicsHost::setResolutions(o.graphics(), {{800, 600, 60}, {1024, 768, 60}});
    });
    EXPECT_EQ(s.resolution->text, "1920 X 1080");
    s.options->ChangeResolution();
    EXPECT_EQ(s.resolution->text, "1920 X 1080");
}

}  // namespace
