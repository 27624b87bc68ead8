#pragma once
// Registers the menus' component types (main menu, scene selection, fader, menu audio, shop,
// graphics options, advert and quit buttons), so level files can place them.
namespace platform {
class Registry;
}

namespace Corvane {
void registerMenusComponents(platform::Registry& registry);
}
