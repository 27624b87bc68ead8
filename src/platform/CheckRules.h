#pragma once
// Small rules that types' CHECK_RULES functions share, each reporting one fault at a field.
#include <string>
#include <string_view>

#include "platform/Reflection.h"

namespace platform {

// The value as a designer wrote it: the shortest text that reads back to it.
std::string ruleNumber(double value);

// A value the game divides by or sizes something with.
void checkPositive(CheckReport& report, std::string_view field, float value);
// A chance or a fraction.
void checkInRange(CheckReport& report, std::string_view field, float value, float low, float high);

}  // namespace platform
