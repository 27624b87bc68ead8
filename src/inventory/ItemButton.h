#pragma once
// The look of an inventory item button. "Disabled" is the Button's interactable flag off and the
// CanvasGroup on the same object at alpha 0.2; enabled is interactable at alpha 1.
namespace platform {
class SceneObject;
}

namespace Corvane {

inline constexpr float kDisabledItemAlpha = 0.2f;

void setItemButtonEnabled(platform::SceneObject& button, bool enabled);

}  // namespace Corvane
