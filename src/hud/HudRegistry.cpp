/*
 * Adds the HUD component types to the caller's registry; a new HUD component needs its own line
 * here.
 */
#include "hud/HudRegistry.h"

#include "hud/GameOver.h"
#include "hud/gc_PlayerDialoguesManager.h"
#include "hud/gc_PlayerHealthManager.h"
#include "platform/Reflection.h"

namespace Corvane {

void registerHudComponents(platform::Registry& registry) {
    registry.add<gc_PlayerHealthManager>();
    registry.add<gc_PlayerDialoguesManager>();
    registry.add<GameOver>();
}

}  // namespace Corvane
