/*
 * Holds the rules behind the UI records: values are clamped as they are stored, a button asks its
 * parents whether it may be clicked, and a grid positions its children. Slider setters all go
 * through setValue, so listeners hear of a change only when the stored value moves.
 */
#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/ui/Ui.h"

namespace platform {

const Canvas* Canvas::nearest(const SceneObject* object) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

void Image::setFillAmount(float v) { fillAmount_ = clamp01(v); }

void CanvasGroup::setAlpha(float v) { alpha_ = clamp01(v); }

float Slider::clamped(float v) const {
    // A reversed range collapses to minValue_. Rounding can leave the range, hence the second
    // clamp: with 0 to 2.5, a value of 2.5 rounds to 3 and returns to 2.5.
    float hi = std::max(minValue_, maxValue_);
    float out = clamp(v, minValue_, hi);
    if (wholeNumbers) out = clamp(std::round(out), minValue_, hi);
    return out;
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    setValue(value_);
}

void Slider::setValue(float v) {
    float next = clamped(v);
    if (next == value_) return;
    value_ = next;
    onValueChanged.invoke();
}

// Assigns directly, so clamping the initial value does not invoke onValueChanged.
void Slider::onCreate() { value_ = clamped(value_); }

bool Button::isInteractable() const {
    if (!interactable) return false;
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (auto* g : o->getComponents<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

void Button::onPointerClick(const PointerEvent& /*e*/) {
    if (isInteractable()) click();
}

void Button::click() {
    ++clickCount;
    onClick.invoke();
}

void EventSystem::onCreate() {
    if (!selected_) selected_ = firstSelected;
}

void GridLayout::apply() {
    auto* rect = object().getComponent<UiRect>();
    float step = cellSize.x + spacing.x;
    int cols = columns;
    if (cols <= 0) {
        float width = rect ? rect->width() : 0.0f;
        // The last column needs no gap after it, so one spacing is added to the width: 320 wide,
        // cell 100, spacing 10 gives 330 / 110 = 3 columns.
        cols = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1;
        cols = std::max(cols, 1);
    }
    int i = 0;
    for (SceneObject* child : object().children()) {
        if (!child->activeSelf()) continue;
        auto* r = child->getComponent<UiRect>();
        if (!r) continue;
        int col = i % cols, row = i / cols;
        r->anchorMin = r->anchorMax = {0.0f, 1.0f};
        r->pivot = {0.0f, 1.0f};
        r->size = cellSize;
        r->anchoredPosition = {col * step, -row * (cellSize.y + spacing.y)};
        ++i;
    }
}

}  // namespace platform
