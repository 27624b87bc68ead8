#include "inventory/PowerupsManager.h"

#include "platform/World.h"

namespace Corvane {

void PowerupsManager::onCreate() {
    Instance = this;
}

void PowerupsManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Corvane
