/*
 * Assembles the standard runtime: installs the services of each area, then links those that must
 * work together, and separately registers the component types. The links are callbacks held by the
 * graphics and UI services, so a resolution change reaches the UI and a UI pick reaches the camera
 * and physics without those areas including each other.
 */
#include "platform/services/StandardServices.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/services/Modules.h"
#include "platform/settings/Graphics.h"
#include "platform/settings/GraphicsHost.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiHost.h"

namespace platform {

namespace {

// Links between areas that do not know each other: the screen follows the chosen resolution, and
// pointer presses that miss every UI element pick a 3D object under the main camera.
void connectServices(Runtime& runtime) {
    auto* ui = runtime.findService<Ui>();
    if (!ui) return;
    if (auto* graphics = runtime.findService<Graphics>()) {
        const auto& r = graphics->currentResolution();
        // The listener below hears only later changes, so the size already in force is handed over
        // once here.
        if (r.width > 0 && r.height > 0) UiHost::setScreenSize(*ui, r.width, r.height);
        // The callback keeps a raw Ui pointer, so the Ui must live as long as Graphics can call
        // it.
        GraphicsHost::addResolutionListener(*graphics, [ui](int w, int h) { UiHost::setScreenSize(*ui, w, h); });
    }
    if (auto* physics = runtime.findService<PhysicsWorld>()) {
        UiHost::setWorldPicker(*ui, [&runtime, ui, physics](Vec2 screen) -> SceneObject* {
            // Looked up at each pick, because the main camera can change while the game runs.
            Camera* camera = Camera::main(runtime.world());
            if (!camera) return nullptr;
            const auto ray = camera->screenPointToRay(screen, static_cast<float>(ui->screenWidth()),
                                                      static_cast<float>(ui->screenHeight()));
            RaycastHit hit;
            if (!physics->raycast(ray.origin, ray.direction, hit)) return nullptr;
            return hit.object;
        });
    }
}

}  // namespace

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
    // Must come after the installs: connectServices looks services up and silently skips a link
    // whose service is not there yet.
    connectServices(runtime);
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
