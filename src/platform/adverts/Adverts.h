#pragma once
// Full-screen video adverts: a readiness test and a show with a result callback.
//
// The Adverts service forwards to a back-end. The only one here is the local back-end, whose
// answers a test or a level scripts (the AdvertAnswers component): whether placements are ready
// and what each show reports. A result is never delivered inside show(): it arrives in the
// next frame's input phase (after `delaySeconds` of real time), as a real advert would report
// after it closes. A show of a placement that is not ready reports Failed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/Service.h"

namespace platform {

class Runtime;

enum class ShowResult : int { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class AdvertBackend {
public:
    virtual ~AdvertBackend() = default;
    virtual bool isReady(std::string_view placement) const = 0;
    // Starts the show; `done` must be called exactly once, later.
    virtual void show(std::string_view placement, std::function<void(ShowResult)> done) = 0;
    virtual void update(double /*unscaledNow*/) {}
};

// Scripted answers. Placements not named take the defaults.
class LocalAdvertBackend : public AdvertBackend {
public:
    bool ready = true;
    ShowResult result = ShowResult::Finished;
    double delaySeconds = 0.0;
    void setReady(std::string placement, bool on) { readyByPlacement_[std::move(placement)] = on; }
    void setResult(std::string placement, ShowResult r) { resultByPlacement_[std::move(placement)] = r; }

    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement, std::function<void(ShowResult)> done) override;
    void update(double unscaledNow) override;
    void setClock(double unscaledNow) { now_ = unscaledNow; }

private:
    struct Pending {
        double due;
        ShowResult result;
        std::function<void(ShowResult)> done;
    };
    std::map<std::string, bool, std::less<>> readyByPlacement_;
    std::map<std::string, ShowResult, std::less<>> resultByPlacement_;
    std::vector<Pending> pending_;
    double now_ = 0.0;
};

class Adverts : public Service {
public:
    explicit Adverts(Runtime& runtime);
    static constexpr const char* kDefaultPlacement = "video";

    bool isReady() const { return isReady(kDefaultPlacement); }
    bool isReady(std::string_view placement) const;
    void show(std::string_view placement, ShowOptions options = {});

    // Placements shown so far, in order (observable).
    const std::vector<std::string>& shown() const { return shown_; }

private:
    friend struct AdvertsHost;  // back-end choice and scripting (platform/adverts/AdvertsHost.h)
    void setBackend(std::unique_ptr<AdvertBackend> backend);
    // Input phase: delivers the results that are due.
    void beforeFrameSteps() override;

    Runtime& runtime_;
    std::unique_ptr<AdvertBackend> backend_;
    LocalAdvertBackend* local_ = nullptr;
    std::vector<std::string> shown_;
};

struct AdvertAnswer {
    std::string placement;
    bool ready = true;
    ShowResult result = ShowResult::Finished;
    PLATFORM_TYPE(AdvertAnswer) {
        FIELD(placement);
        FIELD(ready);
        FIELD(result);
    }
};

// Level data: scripts the local back-end when created.
class AdvertAnswers : public Component {
public:
    bool ready = true;
    ShowResult result = ShowResult::Finished;
    float delaySeconds = 0.0f;
    std::vector<AdvertAnswer> placements;
    void onCreate() override;
    PLATFORM_TYPE(AdvertAnswers) {
        FIELD(ready);
        FIELD(result);
        FIELD(delaySeconds);
        FIELD(placements);
    }
};

}  // namespace platform

PLATFORM_ENUM_NAMES(platform::ShowResult, {"Failed", 0}, {"Skipped", 1}, {"Finished", 2});
