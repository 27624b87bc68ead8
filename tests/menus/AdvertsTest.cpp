// The advert buttons and the quit button.
#include <gtest/gtest.h>

#include "menus/AdsShowVideo.h"
#include "menus/MenuFixture.h"
#include "platform/adverts/AdvertsHost.h"

using namespace platform;
using menutest::MenuFixture;

namespace {

// Puts both advert buttons on one object of a bare menu runtime, so a test can press either and
// read what was logged and shown. The backend is the local one behind the runtime's Adverts
// service: tests set its result, readiness and delay before pressing. The captured log is cleared
// last, so counts start at zero.
struct AdvertButtons : MenuFixture {
    Ref<AdsShowRewardedVideo> rewarded;
    Ref<AdsShowVideo> video;
    LocalAdvertBackend& backend;
    AdvertButtons() : backend(*AdvertsHost::local(rt.service<Adverts>())) {
        SceneObject& o = rt.createObject("Adverts");
        rewarded = &o.addComponent<AdsShowRewardedVideo>();
        video = &o.addComponent<AdsShowVideo>();
        rt.log().clearCaptured();
    }
    // Sums the counts of all three result lines. Checked beside the count of one line, a total of
    // 1 proves that neither of the other two was logged.
    int adLines() {
        int n = 0;
        for (const char* line : {"Player failed to launch the ad ?Internet?", "Player did not fully watch the ad",
                                 "Player Gains +5 gems"})
            n += rt.log().count(line);
        return n;
    }
};

TEST(Adverts, EachResultOfEitherButtonLogsItsLineAFrameLater) {
    const std::pair<ShowResult, const char*> rows[] = {
        {ShowResult::Failed, "Player failed to launch the ad ?Internet?"},
        {ShowResult::Skipped, "Player did not fully watch the ad"},
        {ShowResult::Finished, "Player Gains +5 gems"},
    };
    for (const auto& [result, line] : rows)
        for (const bool isRewarded : {true, false}) {
            // A new fixture for each of the six pairs, because the log and the list of shown
            // placements build up within one runtime.
            AdvertButtons s;
            s.backend.result = result;
            isRewarded ? s.rewarded->ShowAd() : s.video->ShowAd();
            // The result must not arrive within ShowAd itself; the line is logged only once a
            // frame has run.
            EXPECT_EQ(s.adLines(), 0) << "not inside the show";
            s.frames(1);
            EXPECT_EQ(s.rt.log().count(line), 1) << line;
            EXPECT_EQ(s.adLines(), 1) << line;
            const auto& shown = s.rt.service<Adverts>().shown();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], isRewarded ? "rewardedVideo" : "video");
        }
}

// Both buttons ask whether the default placement ("video") is ready, the rewarded one too.
TEST(Adverts, BothButtonsTestTheDefaultPlacementAndShowNothingWhenItIsNotReady) {
    // The expected count follows videoReady alone: with only the rewarded placement ready nothing
    // is shown, while with only "video" ready both presses show an advert.
    struct Case {
        bool videoReady, rewardedReady;
        int shows;  // after pressing both buttons
    } cases[] = {{true, true, 2}, {false, true, 0}, {true, false, 2}, {false, false, 0}};
    for (const Case& c : cases) {
        AdvertButtons s;
        s.backend.setReady("video", c.videoReady);
        s.backend.setReady("rewardedVideo", c.rewardedReady);
        s.rewarded->ShowAd();
        s.video->ShowAd();
        s.frames(2);
        EXPECT_EQ(static_cast<int>(s.rt.service<Adverts>().shown().size()), c.shows) << c.videoReady << c.rewardedReady;
        // A rewarded placement that is not ready but shown reports a failure.
        EXPECT_EQ(s.adLines(), c.shows) << c.videoReady << c.rewardedReady;
    }
}

TEST(Adverts, AFinishedRewardedVideoGrantsNothing) {
    AdvertButtons s;
    s.prefs().setInt("InGameCurrency", 1234);
    s.prefs().setFloat("Pistol_Damage", 30.0f);
    // The number of keys is compared as well as two values, so a reward stored under a new key
    // would also fail the test.
    const std::size_t keys = s.prefs().size();
    s.backend.result = ShowResult::Finished;
    s.rewarded->ShowAd();
    s.frames(2);
    ASSERT_EQ(s.rt.log().count("Player Gains +5 gems"), 1);
    EXPECT_EQ(s.prefs().getInt("InGameCurrency"), 1234);
    EXPECT_FLOAT_EQ(s.prefs().getFloat("Pistol_Damage"), 30.0f);
    EXPECT_EQ(s.prefs().size(), keys);
}

TEST(Adverts, AResultForAButtonThatIsGoneIsDropped) {
    AdvertButtons s;
    // The delay keeps the result pending while the object is destroyed; the 60 frames below run
    // well past it, so a late result would have been logged by then.
    s.backend.delaySeconds = 0.5;  // the advert plays for a while
    s.video->ShowAd();
    s.rt.destroy(s.video->object());
    s.frames(60);
    EXPECT_EQ(s.adLines(), 0);
}

TEST(ApplicationManagerQuit, QuitEndsTheRun) {
    AdvertButtons s;
    // Quit only has to raise the runtime's quit request, which can be read at once without running
    // a frame.
    auto& quitter = s.rt.createObject("Quit").addComponent<ApplicationManager>();
    EXPECT_FALSE(s.rt.quitRequested());
    quitter.Quit();
    EXPECT_TRUE(s.rt.quitRequested());
}

}  // namespace
