/*
 * Range checks on single numbers that add a fault to the caller's report and let checking go on.
 */
#include "platform/CheckRules.h"

#include <charconv>

namespace platform {

std::string ruleNumber(double value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

void checkPositive(CheckReport& report, std::string_view field, float value) {
    // Written as a negated test so that NaN, which fails every comparison, is reported too.
    if (!(value > 0)) report.fault(field, "must be positive, got " + ruleNumber(value));
}

void checkInRange(CheckReport& report, std::string_view field, float value, float low, float high) {
    if (!(value >= low && value <= high))
        report.fault(field,
                     "must be from " + ruleNumber(low) + " to " + ruleNumber(high) + ", got " + ruleNumber(value));
}

}  // namespace platform
