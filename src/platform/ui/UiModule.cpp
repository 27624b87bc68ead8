#include "platform/services/Modules.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace platform {

// Pointer routing reads the input snapshot, so Input must come first in the frame.
void installUiServices(Runtime& runtime) {
    if (!runtime.findService<Input>()) runtime.install<Input>(runtime);
    if (!runtime.findService<Ui>()) runtime.install<Ui>(runtime);
}

void registerUiComponents(Registry& registry) {
    registry.add<Canvas>();
    registry.add<UiRect>();
    registry.add<Image>();
    registry.add<Text>();
    registry.add<CanvasGroup>();
    registry.add<Slider>();
    registry.add<Button>();
    registry.add<EventTrigger>();
    registry.add<GridLayout>();
    registry.add<ScrollView>();
    registry.add<EventSystem>();
}

}  // namespace platform
