/*
 * Computes where a UI rect lies on screen by recursing through parents that carry a UiRect. Each
 * level takes its parent's screen corner, local size and accumulated scale, then applies its own
 * anchors, pivot and offset. The chain ends at the first parent without a UiRect, where the whole
 * screen at scale 1 stands in. No result is stored, so a query reflects the current values.
 */
#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

const UiRect* parentRect(const UiRect& r) {
    SceneObject* p = r.object().parent();
    return p ? p->getComponent<UiRect>() : nullptr;
}

struct Frame {
    Vec2 min;    // lower-left of the parent rect on screen
    Vec2 size;   // its size in its own local units
    Vec2 scale;  // screen pixels per parent unit
};

Frame parentFrame(const UiRect& r) {
    if (const UiRect* p = parentRect(r)) {
        ScreenRect s = p->screenRect();
        return {s.min, p->rectSize(), p->screenScale()};
    }
    float w = 1920, h = 1080;
    if (auto* ui = r.object().runtime().findService<Ui>()) {
        w = static_cast<float>(ui->screenWidth());
        h = static_cast<float>(ui->screenHeight());
    }
    return {{0, 0}, {w, h}, {1, 1}};
}

}  // namespace

Vec2 UiRect::rectSize() const {
    // With split anchors, size is added to the stretched share: parent width 800, anchors 0 to 1
    // and size.x -40 give 760.
    Vec2 stretch = anchorMax - anchorMin;
    if (stretch.x == 0 && stretch.y == 0) return size;
    Frame f = parentFrame(*this);
    return {f.size.x * stretch.x + size.x, f.size.y * stretch.y + size.y};
}

Vec2 UiRect::screenScale() const {
    Vec2 parent = parentRect(*this) ? parentRect(*this)->screenScale() : Vec2{1, 1};
    Vec3 s = object().localScale();
    return {parent.x * s.x, parent.y * s.y};
}

Vec2 UiRect::pivotOnScreen() const {
    Frame f = parentFrame(*this);
    // The pivot picks a point between the anchors. The offset is in parent units, so it takes the
    // parent's scale: size 400, anchor 0.5, offset 10, scale 2 gives (200 + 10) * 2 = 420 from the
    // parent's left edge.
    Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {f.min.x + (f.size.x * a.x + anchoredPosition.x) * f.scale.x,
            f.min.y + (f.size.y * a.y + anchoredPosition.y) * f.scale.y};
}

ScreenRect UiRect::screenRect() const {
    Vec2 p = pivotOnScreen(), s = screenScale(), sz = rectSize();
    Vec2 a{p.x - pivot.x * sz.x * s.x, p.y - pivot.y * sz.y * s.y};
    Vec2 b{a.x + sz.x * s.x, a.y + sz.y * s.y};
    // A negative scale swaps the corners, so they are sorted again.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool UiRect::inWorldSpace() const {
    const Canvas* c = Canvas::nearest(&object());
    return c && c->worldSpace;
}

// On success, out is relative to the pivot in the rect's own units; on false it is left untouched.
bool screenPointToLocal(const UiRect& rect, Vec2 screen, const SceneObject* camera, Vec2& out) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return false;
    if (camera && (!camera->activeInHierarchy() || camera->pendingDestroy())) return false;
    if (rect.inWorldSpace()) return false;
    Vec2 s = rect.screenScale();
    if (s.x == 0 || s.y == 0 || !std::isfinite(s.x) || !std::isfinite(s.y)) return false;
    Vec2 p = rect.pivotOnScreen();
    out = {(screen.x - p.x) / s.x, (screen.y - p.y) / s.y};
    return true;
}

}  // namespace platform
