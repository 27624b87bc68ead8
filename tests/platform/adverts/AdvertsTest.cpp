/*
 * Checks that showing an advert reports its outcome through a callback in a later frame, once per
 * show. The fixture collects those outcomes in a list, and the tests change readiness, result and
 * delay either with an AdvertAnswers component in the level or directly on the local host.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Runtime.h"
#include "platform/adverts/Adverts.h"
#include "platform/adverts/AdvertsHost.h"

using namespace platform;

namespace {

struct AdvertsFixture : ::testing::Test {
    Runtime runtime;
    Adverts& ads = runtime.install<Adverts>(runtime);
    std::vector<ShowResult> results;
    ShowOptions options() {
        return {[this](ShowResult r) { results.push_back(r); }};
    }
    void frame() { runtime.tick(1.0 / 60.0); }
};

TEST_F(AdvertsFixture, ResultArrivesInALaterFrameNotInsideShow) {
    ASSERT_TRUE(ads.isReady());
    ads.show("rewardedVideo", options());
    EXPECT_TRUE(results.empty());
    frame();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
    frame();
    EXPECT_EQ(results.size(), 1u) << "exactly one result per show";
    EXPECT_EQ(ads.shown(), (std::vector<std::string>{"rewardedVideo"}));
}

TEST_F(AdvertsFixture, LevelScriptedAnswersPerPlacement) {
    SceneObject& o = runtime.createObject("Ads");
    // Kept inactive while the answers are filled in, so that they are complete when the object is
    // activated.
    o.setActive(false);
    auto& answers = o.addComponent<AdvertAnswers>();
    answers.result = ShowResult::Skipped;
    answers.delaySeconds = 0.5f;
    // Overrides the general answer for this one placement: not ready, so its show fails although
    // the result says Finished.
    answers.placements = {{"rewardedVideo", false, ShowResult::Finished}};
    o.setActive(true);

    EXPECT_TRUE(ads.isReady());
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.show("video", options());
    ads.show("rewardedVideo", options());  // not ready: fails
    frame();
    EXPECT_TRUE(results.empty()) << "the scripted delay has not passed";
    // 41 frames in all make about 0.68 s, past the 0.5 s delay.
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Failed}));
}

TEST_F(AdvertsFixture, NotReadyWhenScriptedSo) {
    AdvertsHost::local(ads)->ready = false;
    EXPECT_FALSE(ads.isReady());
    ads.show("video", {});  // no callback: nothing to call, nothing breaks
    frame();
    // A show is recorded even when the advert was not ready.
    EXPECT_EQ(ads.shown().size(), 1u);
}

}  // namespace
