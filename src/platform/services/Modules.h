/*
 * Declares the functions by which each runtime area plugs itself in. The install half adds
 * services to one Runtime; the register half makes component types known to a Registry, so the two
 * can be called separately. An area with nothing to add on one side still needs a definition for
 * it, as the settings area has for its components, because StandardServices.cpp calls both halves
 * of every pair.
 */
#pragma once
// One install/register pair per runtime area; each area defines its pair in its own
// <Area>Module.cpp, and StandardServices calls them in frame order.
namespace platform {
// Forward declarations are enough for reference parameters and spare includers the full runtime
// and reflection headers.
class Runtime;
class Registry;
void installPhysicsServices(Runtime& runtime);
void registerPhysicsComponents(Registry& registry);
void installNavigationServices(Runtime& runtime);
void registerNavigationComponents(Registry& registry);
void installAnimationServices(Runtime& runtime);
void registerAnimationComponents(Registry& registry);
void installInputServices(Runtime& runtime);
void registerInputComponents(Registry& registry);
void installUiServices(Runtime& runtime);
void registerUiComponents(Registry& registry);
void installAudioServices(Runtime& runtime);
void registerAudioComponents(Registry& registry);
void installRenderServices(Runtime& runtime);
void registerRenderComponents(Registry& registry);
void installSettingsServices(Runtime& runtime);
void registerSettingsComponents(Registry& registry);
void installAdvertsServices(Runtime& runtime);
void registerAdvertsComponents(Registry& registry);
void installStoreServices(Runtime& runtime);
void registerStoreComponents(Registry& registry);
void installJsonServices(Runtime& runtime);
void registerJsonComponents(Registry& registry);
void installLevelServices(Runtime& runtime);
void registerLevelComponents(Registry& registry);
}  // namespace platform
