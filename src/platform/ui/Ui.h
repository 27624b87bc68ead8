#pragma once
// UI records (headless, observable) and pointer events.
//
// Layout: every UI element has a UiRect. A rect's parent rect is the UiRect of its parent
// object, or the whole screen (origin bottom-left, Ui::screenWidth() x Ui::screenHeight()
// pixels) for a rect without one. With anchors min == max (the default, the parent's centre)
// `size` is the rectangle's size; with stretched anchors it is added to the stretched extent.
// The object's local scale (x, y) scales the rectangle and its children.
//
// Pointer events: the Ui service runs in the frame's input phase, after the Input snapshot
// (installUiServices installs Input first when it is missing). Each touch (pointerId = finger
// id) and the mouse (pointerId -1, primary button = KeyCode::Mouse0; only once the mouse has
// been moved or pressed) is hit-tested against the UI: the topmost active raycast-target Image
// or Text whose rectangle contains the point (later in the hierarchy is on top; roots with a
// Canvas sort by sortingOrder). Rects under a world-space Canvas, under a CanvasGroup that does
// not block raycasts, or disabled, are not hit. When no UI element is hit, the world picker (if
// one is set, e.g. a physics ray from the main camera) may name a 3D object. The event goes to
// the PointerHandler components of the hit object or, failing that, of its nearest ancestor
// that has some. Sequence per pointer: enter, down, drag (each frame the pointer moved while
// down), up, click (released over the object it was pressed on), exit (touches exit on release;
// the mouse exits when it leaves).
//
// Event system: when the scene has EventSystem components and none is active and enabled, no
// pointer events and no clicks are delivered at all; pointers that were down then get their
// up event (no click) so nothing stays pressed. With no EventSystem in the scene at all, events
// are delivered (tests and small scenes need no boilerplate).
//
// Clamping: Image fill amount and CanvasGroup alpha are clamped to [0, 1] when set (a bar
// driven toward 1.1 reads 1, a negative value reads 0). A Slider's value is clamped to
// [minValue, maxValue] and re-clamped when the range changes. Values read from level data are
// clamped the same way at creation.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/SceneObject.h"
#include "platform/Service.h"

namespace platform {

class Runtime;
class SceneObject;

struct PointerEvent {
    Vec2 position;                             // screen pixels, origin bottom-left
    Vec2 delta;                                // movement since the last event of this pointer
    int pointerId = -1;                        // touch finger id; -1 for the mouse
    const SceneObject* pressCamera = nullptr;  // camera of the pressed element's canvas (none: overlay)
};

// A component that wants pointer events derives from this next to Component:
//   class JoystickInput : public platform::Component, public platform::PointerHandler { ... };
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerEnter(const PointerEvent& /*e*/) {}
    virtual void onPointerExit(const PointerEvent& /*e*/) {}
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    virtual void onPointerClick(const PointerEvent& /*e*/) {}
};

// The root of a UI tree. Screen-space by default; a world-space canvas (floating bars) is laid
// out by its transform and is not a pointer target.
class Canvas : public Component {
public:
    bool worldSpace = false;
    Ref<SceneObject> camera;  // reported as the press camera of its elements
    int sortingOrder = 0;
    // The Canvas of the object or of its nearest ancestor that has one; null when none has.
    static const Canvas* nearest(const SceneObject* object);
    PLATFORM_TYPE(Canvas) {
        FIELD(worldSpace);
        FIELD(camera);
        FIELD(sortingOrder);
    }
};

struct ScreenRect {
    Vec2 min, max;  // screen pixels
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;      // pivot relative to the anchor reference point, parent units
    Vec2 size{100.0f, 100.0f};  // size (anchors together) or size delta (anchors apart)

    // The rectangle in local units (what the engine calls rect width and height).
    Vec2 rectSize() const;
    float width() const { return rectSize().x; }
    float height() const { return rectSize().y; }
    // Where it is on the screen (pixels) and screen pixels per local unit.
    ScreenRect screenRect() const;
    Vec2 pivotOnScreen() const;
    Vec2 screenScale() const;
    // Whether it sits under a world-space Canvas.
    bool inWorldSpace() const;

    PLATFORM_TYPE(UiRect) {
        FIELD(anchorMin);
        FIELD(anchorMax);
        FIELD(pivot);
        FIELD(anchoredPosition);
        FIELD(size);
    }
};

// Converts a screen point into the rect's local coordinates (origin at the pivot, local units).
// Fails (returns false, `out` untouched) when the point is not finite, the rect has a zero
// scale, the rect is in world space, or `camera` is given but is not an active object.
bool screenPointToLocal(const UiRect& rect, Vec2 screen, const SceneObject* camera, Vec2& out);

class Image : public Component {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);  // clamped to [0, 1]
    void onCreate() override { setFillAmount(fillAmount_); }

    PLATFORM_TYPE(Image) {
        FIELD(sprite);
        FIELD(color);
        t.field("fillAmount", &Image::fillAmount_);
        FIELD(raycastTarget);
    }

private:
    float fillAmount_ = 1.0f;
};

class Text : public Component {
public:
    std::string text;
    Color color = Color::white();
    bool raycastTarget = false;
    PLATFORM_TYPE(Text) {
        FIELD(text);
        FIELD(color);
        FIELD(raycastTarget);
    }
};

class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    void setAlpha(float v);  // clamped to [0, 1]
    void onCreate() override { setAlpha(alpha_); }

    PLATFORM_TYPE(CanvasGroup) {
        t.field("alpha", &CanvasGroup::alpha_);
        FIELD(interactable);
        FIELD(blocksRaycasts);
    }

private:
    float alpha_ = 1.0f;
};

class Slider : public Component {
public:
    bool wholeNumbers = false;
    Event onValueChanged;  // called when setValue changes the (clamped) value

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setValue(float v);  // clamped to [minValue, maxValue]; rounded when wholeNumbers
    void onCreate() override;

    PLATFORM_TYPE(Slider) {
        t.field("minValue", &Slider::minValue_);
        t.field("maxValue", &Slider::maxValue_);
        t.field("value", &Slider::value_);
        FIELD(wholeNumbers);
        FIELD(onValueChanged);
    }

private:
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    float clamped(float v) const;
};

// A clickable element. A click is delivered when the button is interactable, every CanvasGroup
// above it is interactable, and the event system lets events through.
class Button : public Component, public PointerHandler {
public:
    Event onClick;
    bool interactable = true;
    int clickCount = 0;  // clicks delivered (observable in state dumps)

    bool isInteractable() const;  // own flag and every CanvasGroup above
    void onPointerClick(const PointerEvent& e) override;
    void click();  // what a delivered click does: counts, then invokes onClick

    PLATFORM_TYPE(Button) {
        FIELD(onClick);
        FIELD(interactable);
        FIELD(clickCount, platform::kRuntime);
    }
};

// Designer-bound pointer events (hover texts, hover sounds, drag to turn).
class EventTrigger : public Component, public PointerHandler {
public:
    Event onPointerEnterEvent, onPointerExitEvent, onPointerDownEvent, onPointerUpEvent, onPointerClickEvent,
        onDragEvent;
    void onPointerEnter(const PointerEvent&) override { onPointerEnterEvent.invoke(); }
    void onPointerExit(const PointerEvent&) override { onPointerExitEvent.invoke(); }
    void onPointerDown(const PointerEvent&) override { onPointerDownEvent.invoke(); }
    void onPointerUp(const PointerEvent&) override { onPointerUpEvent.invoke(); }
    void onPointerClick(const PointerEvent&) override { onPointerClickEvent.invoke(); }
    void onDrag(const PointerEvent&) override { onDragEvent.invoke(); }
    PLATFORM_TYPE(EventTrigger) {
        FIELD(onPointerEnterEvent);
        FIELD(onPointerExitEvent);
        FIELD(onPointerDownEvent);
        FIELD(onPointerUpEvent);
        FIELD(onPointerClickEvent);
        FIELD(onDragEvent);
    }
};

// Places the active child rects in rows from the top-left corner, each of cellSize. The Ui
// service lays grids out every frame before pointer hit tests; apply() does it at once.
class GridLayout : public Component {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    int columns = 0;  // 0: as many as fit the rect's width (at least one)
    void apply();
    // Lays its children out after every frame's updates, so children added during a frame are
    // in place before the next frame's pointer events.
    void onAfterUpdate() override { apply(); }
    PLATFORM_TYPE(GridLayout) {
        FIELD(cellSize);
        FIELD(spacing);
        FIELD(columns);
    }
};

// A scroll view shows one content object at a time; the content can be replaced.
class ScrollView : public Component {
public:
    Ref<SceneObject> content;
    Ref<SceneObject> viewport;
    bool horizontal = true, vertical = true;
    Vec2 normalizedPosition;  // 0..1 per axis
    PLATFORM_TYPE(ScrollView) {
        FIELD(content);
        FIELD(viewport);
        FIELD(horizontal);
        FIELD(vertical);
        FIELD(normalizedPosition);
    }
};

class EventSystem : public Component {
public:
    Ref<SceneObject> firstSelected;

    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object) { selected_ = Ref<SceneObject>(object); }
    void onCreate() override;

    PLATFORM_TYPE(EventSystem) {
        FIELD(firstSelected);
        FIELD(selected_, platform::kRuntime);
    }

private:
    Ref<SceneObject> selected_;
};

class Ui : public Service {
public:
    explicit Ui(Runtime& runtime);

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorLocked() const { return cursorLocked_; }
    bool cursorVisible() const { return cursorVisible_; }

    // The first active and enabled EventSystem, or null.
    EventSystem* eventSystem() const;
    // False when the scene has EventSystems and none is active and enabled.
    bool eventsEnabled() const;

    // The topmost UI element hit at a screen point (see the top of this file), or null.
    SceneObject* raycast(Vec2 screen) const;

private:
    friend struct UiHost;  // screen size, 3D picker, presses by name (platform/ui/UiHost.h)
    void setScreenSize(int width, int height);
    SceneObject* findWidget(std::string_view name) const;
    bool press(std::string_view name);
    void pressNextFrame(std::string name, std::function<void(bool pressed)> done);

    // Input phase: lays out grids, then routes touches and the mouse.
    void beforeFrameSteps() override;

    struct Pointer {
        int id = -1;
        Ref<SceneObject> hovered;
        Ref<SceneObject> pressed;
        Vec2 position;
        bool down = false;
    };
    Runtime& runtime_;
    int screenWidth_ = 1920, screenHeight_ = 1080;
    bool cursorLocked_ = false, cursorVisible_ = true;
    std::function<SceneObject*(Vec2)> worldPicker_;
    std::vector<std::pair<std::string, std::function<void(bool)>>> queuedPresses_;
    std::vector<Pointer> pointers_;

    Pointer& pointer(int id);
    void releaseAll();
    SceneObject* pick(Vec2 screen) const;
    SceneObject* handlerTarget(SceneObject* hit) const;
    void send(SceneObject* target, const PointerEvent& e, void (PointerHandler::*fn)(const PointerEvent&));
    void hover(Pointer& p, SceneObject* target, const PointerEvent& e);
    PointerEvent eventFor(const Pointer& p, SceneObject* target, Vec2 position, Vec2 delta) const;
};

}  // namespace platform
