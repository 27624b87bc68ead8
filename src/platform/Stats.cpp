/*
 * Stores counters in a list searched by name, where writing creates a missing entry and reading
 * does not.
 */
#include "platform/Stats.h"

namespace platform {

// The returned reference holds only until another new name is appended, which may reallocate the
// list, so callers use it at once.
double& Stats::slot(std::string_view name) {
    for (auto& [n, v] : counters_)
        if (n == name) return v;
    counters_.emplace_back(std::string(name), 0.0);
    return counters_.back().second;
}

void Stats::declare(std::string_view name) { slot(name); }
void Stats::add(std::string_view name, double amount) { slot(name) += amount; }
void Stats::set(std::string_view name, double value) { slot(name) = value; }

double Stats::get(std::string_view name) const {
    for (auto& [n, v] : counters_)
        if (n == name) return v;
    return 0.0;
}

bool Stats::has(std::string_view name) const {
    for (auto& [n, v] : counters_)
        if (n == name) return true;
    return false;
}

}  // namespace platform
