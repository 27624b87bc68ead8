/*
 * Installs the advert service unless the runtime already has one, and registers the component that
 * scripts its answers.
 */
#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/adverts/Adverts.h"

namespace platform {

void installAdvertsServices(Runtime& runtime) {
    if (!runtime.findService<Adverts>()) runtime.install<Adverts>(runtime);
}

void registerAdvertsComponents(Registry& registry) { registry.add<AdvertAnswers>(); }

}  // namespace platform
