#pragma once
// The game's project settings, handed to the runtime when it is made (RuntimeSettings::project,
// RunOptions::project): its named layers, the layer pairs that never touch and its input
// configuration. Levels rely on these names and numbers; a level file can still rename layers
// and switch pairs.
//
// Layers 11, 12 and 13 are fixed by number: arrival triggers (waypoints and last-known-position
// markers), zombie sensor triggers and the player's awareness sensor.
#include "platform/ProjectSettings.h"

namespace Corvane {

platform::ProjectSettings projectSettings();

}  // namespace Corvane
