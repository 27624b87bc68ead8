#include "weapons/gc_AmmoManager.h"

#include "platform/World.h"

namespace Corvane {

void gc_AmmoManager::onCreate() {
    Instance.set(*this);
}

void gc_AmmoManager::onDestroy() {
    Instance.clear(*this);
}

}  // namespace Corvane
