#pragma once
// SDL's key codes as the runtime's KeyCode (None for keys the runtime has no code for).
#include <SDL.h>

#include "platform/input/Input.h"

namespace viewer {

platform::KeyCode keyFromSdl(SDL_Keycode key);

}  // namespace viewer
