#pragma once
// Registers the zombie component types, so level files can place them.
namespace platform {
class Registry;
}

namespace Morvid {
void registerZombiesComponents(platform::Registry& registry);
}
