#include "inventory/Inventory.h"

#include "platform/Runtime.h"

namespace Corvane {

void Inventory::onCreate() {
    if (Instance && Instance.get() != this) {
        runtime().log().error("Inventory: a second inventory in the scene is ignored (" + object().path() + ")");
        return;
    }
    Instance = this;
}

void Inventory::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Corvane
