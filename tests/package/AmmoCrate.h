#pragma once
// A supply crate: every `every` seconds it adds `amount` rounds to the scene's ammunition
// manager's reserve (the game's gc_AmmoManager) and logs the new reserve.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Depot {

class AmmoCrate : public platform::Component {
public:
    float every = 1.0f;
    int amount = 1;
    float timer = 0.0f;
    int delivered = 0;

    void onFrame() override;

    PLATFORM_TYPE(AmmoCrate) {
        FIELD(every);
        FIELD(amount);
        FIELD(timer, platform::kRuntime);
        FIELD(delivered, platform::kRuntime);
    }
};

}  // namespace Depot
