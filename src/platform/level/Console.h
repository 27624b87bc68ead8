#pragma once
// The runner's console: the input-script lines a tester uses to act on the game directly.
//   call OBJECT COMPONENT OPERATION [ARG]  runs an operation the component declares for
//                                          designer-bound events, with its argument
//   set OBJECT COMPONENT FIELD VALUE       sets a field ("Health.currentHealth" reaches into a
//                                          record) from a value in the level format
//   timescale X                            sets the time scale
// OBJECT is a path from the scene roots; COMPONENT a registered type name, "Type[N]" for the
// N-th (from 0) component of that type on the object. Each line that runs logs what it did.
#include <string>

#include "platform/level/InputScript.h"

namespace platform {

class Runtime;

// Runs one console line; returns "" when it ran, else the problem.
std::string runConsoleLine(Runtime& runtime, const InputEvent& line);

}  // namespace platform
