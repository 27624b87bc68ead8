#include "weapons/gc_AmmoManager.h"

#include "platform/Runtime.h"

namespace Corvane {

void gc_AmmoManager::onCreate() {
    if (Instance && Instance.get() != this) {
        runtime().log().error("gc_AmmoManager: a second manager in the scene is ignored (" + object().path() + ")");
        return;
    }
    Instance = this;
}

void gc_AmmoManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Corvane
