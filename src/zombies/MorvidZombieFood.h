#pragma once
// MorvidZombieFood: on a food object (a trigger sphere tagged with the zombies' FoodTag). One
// zombie at a time: UnAvailable from its reservation until that zombie's meal ends.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Morvid {

enum class FoodAvailability : std::int32_t { Available = 0, UnAvailable = 1 };

}  // namespace Morvid

PLATFORM_ENUM_NAMES(Morvid::FoodAvailability, {"Available", 0}, {"UnAvailable", 1});

namespace Morvid {

class MorvidZombieFood : public platform::Component {
public:
    FoodAvailability _availability = FoodAvailability::Available;

    // For designer-bound controls and events.
    void ToggleFoodAvailability(int a) { _availability = static_cast<FoodAvailability>(a); }

    PLATFORM_TYPE(MorvidZombieFood) {
        FIELD(_availability);
        OPERATION(ToggleFoodAvailability);
    }
};

}  // namespace Morvid
