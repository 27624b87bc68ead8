#pragma once
// Renderers and their per-renderer material instances (shader name + colour with alpha).
//
// A renderer owns its material instances: changing one (a fade to transparent, a shader swap)
// never changes another renderer or the shared Material asset it came from. When the level
// gives `sharedMaterials`, the instances are copied from them at creation; otherwise the
// renderer has one default instance ("Standard", opaque white).
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace platform {

struct MaterialInstance {
    std::string shader = "Standard";
    Color color = Color::white();
    PLATFORM_TYPE(MaterialInstance) {
        FIELD(shader);
        FIELD(color);
    }
};

class Renderer : public Component {
public:
    std::vector<MaterialRef> sharedMaterials;
    std::vector<MaterialInstance> materials{MaterialInstance{}};

    // The first material instance (created when the list is empty).
    MaterialInstance& material();
    void onCreate() override;

    PLATFORM_TYPE(Renderer) {
        FIELD(sharedMaterials);
        FIELD(materials);
    }
};

}  // namespace platform
