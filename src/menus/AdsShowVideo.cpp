/*
 * Puts the advert service behind two menu buttons that differ just in the placement they show, and
 * turns the quit button into a world quit. Both ShowAd methods share one template, and both
 * results end as one log line.
 */
#include "menus/AdsShowVideo.h"

#include "platform/Ref.h"
#include "platform/World.h"

const char* advertResultLine(platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Failed: return "Player failed to launch the ad ?Internet?";
        case platform::ShowResult::Skipped: return "Player did not fully watch the ad";
        case platform::ShowResult::Finished: return "Player Gains +5 gems";
    }
    // Reached for a value outside the three cases; the callers then log an empty text.
    return "";
}

namespace {

// Shows `placement` when the default placement is ready; the result goes to `handler` if the
// component still exists when it arrives.
template <class C>
void showWhenReady(C& handler, const char* placement) {
    auto* adverts = handler.world().template findService<platform::Adverts>();
    // A world without the advert service ends here too, so the buttons need no check of their own.
    if (!adverts || !adverts->isReady()) return;
    platform::ShowOptions options;
    options.resultCallback = [self = platform::Ref<C>(&handler)](platform::ShowResult r) {
        if (self) self->HandleAdResult(r);
    };
    adverts->show(placement, std::move(options));
}

}  // namespace

void AdsShowRewardedVideo::ShowAd() { showWhenReady(*this, kPlacement); }
void AdsShowRewardedVideo::HandleAdResult(platform::ShowResult result) { world().log().info(advertResultLine(result)); }

void AdsShowVideo::ShowAd() { showWhenReady(*this, kPlacement); }
void AdsShowVideo::HandleAdResult(platform::ShowResult result) { world().log().info(advertResultLine(result)); }

void ApplicationManager::Quit() { world().quit(); }
