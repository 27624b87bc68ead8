#pragma once
// The HUD: the screen-space canvases' UI records laid out as rectangles and texts on the
// viewer's screen. The UI's own screen (Ui::screenWidth x screenHeight, origin bottom-left) is
// scaled to the target (origin top-left), so the game lays out and hit-tests exactly as in the
// headless runner whatever the window's size.
//
// Per record: an Image is a rectangle of its colour filled horizontally from the left over
// fillAmount of its width (a sprite is its rectangle with the sprite's name until there are
// images); a Text is its string centred in its rect at a size scaled to the rect's height; a
// Slider a track with the filled part and a handle; a Button tints its Image by its state
// (disabled, hovered, pressed by the viewer's pointer). Every CanvasGroup above multiplies the
// alpha. Pointer-driven controls other than buttons (the touch rig) are drawn translucent.
// Order: canvases by sorting order, then hierarchy order (later is on top), as the UI hit-tests.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {
class Runtime;
class SceneObject;
}  // namespace platform

namespace viewer {

struct HudItem {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // target pixels, origin top-left
    platform::Color color;
    std::string text;
    float fontSize = 0;  // Text: pixel height
    const platform::SceneObject* object = nullptr;
};

struct HudTarget {
    float width = 1280, height = 720;
    // The viewer's pointer in UI screen pixels (for button states); none when !pointerKnown.
    platform::Vec2 pointer;
    bool pointerKnown = false, pointerDown = false;
};

// Alpha factor of pointer-driven controls (the touch rig).
inline constexpr float kTouchRigAlpha = 0.5f;

std::vector<HudItem> collectHud(const platform::Runtime& runtime, const HudTarget& target);

}  // namespace viewer
