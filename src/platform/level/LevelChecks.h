#pragma once
// The checks the loader runs on a built level before any hook: every required field is set
// (FieldFlags kRequired) and every type's rules (CHECK_RULES) hold, through the records and
// lists a component holds. Internal to the level area.
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/level/ValueReader.h"

namespace platform::level {

// Checks the fields of a component (or record) of `type` at `fields`. Faults go where the
// scope's faults go, named as the scope names them; warnings are appended to `warnings`.
void checkFields(const TypeDesc& type, const void* fields, const ReadScope& scope, std::vector<std::string>& warnings);

// What a required field holding `value` lacks ("required list is empty"); empty when it is set.
std::string requiredFault(const TypeDesc& type, const void* value);

}  // namespace platform::level
