#include "inventory/Inventory.h"

#include "platform/World.h"

namespace Corvane {

void Inventory::onCreate() { Instance.set(*this); }

void Inventory::onDestroy() { Instance.clear(*this); }

}  // namespace Corvane
