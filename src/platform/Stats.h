#pragma once
// Named run counters for the runner's summary ("damage taken", "kills", "waves", "saves", ...).
//
// Game code counts through the service: world().service<platform::Stats>().add("kills"). A
// counter shows in the summary once it has been declared or counted; the summary lists counters
// in the order they first appeared, so a run's summary is stable. Declare a counter in a
// component's onCreate to have it printed (as 0) even when nothing happened.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Service.h"

namespace platform {

class Stats : public Service {
public:
    void declare(std::string_view name);
    void add(std::string_view name, double amount = 1.0);
    void set(std::string_view name, double value);
    double get(std::string_view name) const;  // 0 when unknown
    bool has(std::string_view name) const;
    const std::vector<std::pair<std::string, double>>& counters() const { return counters_; }

private:
    double& slot(std::string_view name);
    std::vector<std::pair<std::string, double>> counters_;
};

}  // namespace platform
