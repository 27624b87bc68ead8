#pragma once
// The host's side of the Input service: the raw source that input scripts, bots, tests and a
// window feed before the frame's snapshot. Game code reads the snapshot through Input and never
// writes raw input.
#include "platform/input/Input.h"

namespace platform {

struct InputHost {
    static ScriptedInputSource& source(Input& input) { return input.source_; }
};

}  // namespace platform
