#include "weapons/gc_AmmoManager.h"

#include "platform/World.h"

namespace Corvane {

void gc_AmmoManager::onCreate() {
    Instance = this;
}

void gc_AmmoManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Corvane
