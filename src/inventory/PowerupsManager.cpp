#include "inventory/PowerupsManager.h"

#include "platform/World.h"

namespace Corvane {

void PowerupsManager::onCreate() { Instance.set(*this); }

void PowerupsManager::onDestroy() { Instance.clear(*this); }

}  // namespace Corvane
