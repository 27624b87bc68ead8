#include "inventory/Inventory.h"

#include "platform/World.h"

namespace Corvane {

void Inventory::onCreate() {
    Instance = this;
}

void Inventory::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Corvane
