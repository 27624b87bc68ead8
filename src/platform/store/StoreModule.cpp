#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/store/Preferences.h"

namespace platform {

// In memory until a program chooses a file (StoreHost::openFile, usually with
// defaultPreferencesPath()), so tests never touch the user's store.
void installStoreServices(Runtime& runtime) { runtime.install<Preferences>(&runtime.log()); }

void registerStoreComponents(Registry& /*registry*/) {}

}  // namespace platform
