#pragma once
// Registers the HUD's component types (health display, voice lines, game over), so level files
// can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerHudComponents(platform::Registry& registry);
}
