#include "inventory/PowerupsManager.h"

#include "platform/Runtime.h"

namespace Corvane {

void PowerupsManager::onCreate() {
    if (Instance && Instance.get() != this) {
        runtime().log().error("PowerupsManager: a second manager in the scene is ignored (" + object().path() + ")");
        return;
    }
    Instance = this;
}

void PowerupsManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Corvane
