#pragma once
// The advert buttons and the quit button of the menus (global names, bound by the screen
// designer). An advert's outcome is only written to the log: the game grants nothing for it,
// whatever the success line says.
//
// ShowAd asks the advert service whether the default placement is ready (both buttons ask about
// the default, even the rewarded one) and, when it is, shows its own placement; the result
// arrives later through HandleAdResult. With no advert ready nothing happens and nothing is
// logged.
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/adverts/Adverts.h"

// The log line of an advert's outcome.
const char* advertResultLine(platform::ShowResult result);

class AdsShowRewardedVideo : public platform::Component {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    void ShowAd();
    void HandleAdResult(platform::ShowResult result);
    PLATFORM_TYPE(AdsShowRewardedVideo) { OPERATION(ShowAd); }
};

class AdsShowVideo : public platform::Component {
public:
    static constexpr const char* kPlacement = "video";
    void ShowAd();
    void HandleAdResult(platform::ShowResult result);
    PLATFORM_TYPE(AdsShowVideo) { OPERATION(ShowAd); }
};

class ApplicationManager : public platform::Component {
public:
    void Quit();
    PLATFORM_TYPE(ApplicationManager) { OPERATION(Quit); }
};
