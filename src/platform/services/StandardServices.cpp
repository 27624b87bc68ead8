#include "platform/services/StandardServices.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/services/Modules.h"

namespace platform {

// In the order the frame should call them: input before UI, physics before navigation.
void installStandardServices(Runtime& runtime) {
    installPhysicsServices(runtime);
    installNavigationServices(runtime);
    installAnimationServices(runtime);
    installInputServices(runtime);
    installUiServices(runtime);
    installAudioServices(runtime);
    installRenderServices(runtime);
    installSettingsServices(runtime);
    installAdvertsServices(runtime);
    installStoreServices(runtime);
    installJsonServices(runtime);
    installLevelServices(runtime);
}

void registerPlatformComponents(Registry& registry) {
    registerPhysicsComponents(registry);
    registerNavigationComponents(registry);
    registerAnimationComponents(registry);
    registerInputComponents(registry);
    registerUiComponents(registry);
    registerAudioComponents(registry);
    registerRenderComponents(registry);
    registerSettingsComponents(registry);
    registerAdvertsComponents(registry);
    registerStoreComponents(registry);
    registerJsonComponents(registry);
    registerLevelComponents(registry);
}

}  // namespace platform
