#pragma once
// A described value in the form the state dump writes (level-file forms: enums by name, vectors
// as arrays, rotations as Euler angles, references as paths). Internal to the level area.
#include "platform/Reflection.h"
#include "platform/level/ValueReader.h"

namespace platform::level {

Json dumpValue(Runtime& runtime, const TypeDesc& type, const void* value);

}  // namespace platform::level
