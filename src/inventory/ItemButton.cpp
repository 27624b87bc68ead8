/*
 * Applies the enabled look in two independent halves, so an object with only a Button or only a
 * CanvasGroup still gets its part.
 */
#include "inventory/ItemButton.h"

#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"

namespace Corvane {

void setItemButtonEnabled(platform::SceneObject& button, bool enabled) {
    if (auto* b = button.getComponent<platform::Button>()) b->interactable = enabled;
    if (auto* group = button.getComponent<platform::CanvasGroup>())
        group->setAlpha(enabled ? 1.0f : kDisabledItemAlpha);
}

}  // namespace Corvane
