#include "inventory/Inventory.h"

#include "platform/Runtime.h"

namespace Corvane {

void Inventory::onCreate() {
    Instance = this;
}

void Inventory::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Corvane
