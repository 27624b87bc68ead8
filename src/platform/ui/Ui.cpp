/*
 * Turns touches, the mouse and presses requested by name into events on scene objects. Each frame
 * the queued presses run first, then each touch or the mouse position is resolved to the topmost
 * hit, and from there up to the nearest object with an active handler. Per-pointer records carry
 * the hovered and pressed objects between frames, which is how enter and exit are paired and
 * clicks recognised. Handlers can change the scene while they run, so objects and components are
 * held through Ref during delivery.
 */
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/input/Input.h"

namespace platform {

namespace {

bool hasHandler(const SceneObject& o) {
    for (auto& c : o.components())
        if (!c->pendingRemoval() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

// Whether a raycast-target graphic on this object is hit at the point.
bool graphicHit(const SceneObject& o, Vec2 p) {
    bool target = false;
    // Either graphic is enough: an Image that is disabled or not a target still leaves the Text to
    // be tested.
    if (auto* img = o.getComponent<Image>()) target = img->enabled() && img->raycastTarget;
    if (!target)
        if (auto* txt = o.getComponent<Text>()) target = txt->enabled() && txt->raycastTarget;
    if (!target) return false;
    auto* rect = o.getComponent<UiRect>();
    return rect && rect->screenRect().contains(p);
}

// Walks the tree parent first and lets each later hit overwrite `top`, so a child beats its parent
// and a later sibling beats an earlier one. An early return drops the whole subtree, not just this
// object.
void collectHits(const SceneObject& o, Vec2 p, SceneObject*& top) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<Canvas>() && o.getComponent<Canvas>()->worldSpace) return;
    for (auto* g : o.getComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return;
    // Children are visited whether or not this object was hit, so a child lying outside its
    // parent's rectangle can still be found.
    if (graphicHit(o, p)) top = const_cast<SceneObject*>(&o);
    for (SceneObject* c : o.children()) collectHits(*c, p, top);
}

}  // namespace

Ui::Ui(Runtime& runtime) : runtime_(runtime) {}

void Ui::setScreenSize(int width, int height) {
    // A zero or negative dimension keeps the previous value, and each axis is judged separately.
    if (width > 0) screenWidth_ = width;
    if (height > 0) screenHeight_ = height;
}

EventSystem* Ui::eventSystem() const {
    for (auto* e : runtime_.findObjectsOfType<EventSystem>())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

// A disabled EventSystem still turns events off, but one on a template or on an object about to be
// destroyed does not count.
bool Ui::eventsEnabled() const {
    if (eventSystem()) return true;
    // None active: events flow only when the scene has no EventSystem at all.
    for (auto& o : runtime_.allObjects())
        if (!o->pendingDestroy() && !o->isTemplate() && o->getComponent<EventSystem>()) return false;
    return true;
}

SceneObject* Ui::raycast(Vec2 screen) const {
    std::vector<SceneObject*> roots = runtime_.roots();
    // Ascending order puts the front canvas last, where its hits overwrite the others: orders 5,
    // 0, 0 become 0, 0, 5. The stable sort keeps equal roots in scene order. Only a Canvas on the
    // root itself is considered, and a root without one counts as 0.
    std::stable_sort(roots.begin(), roots.end(), [](SceneObject* a, SceneObject* b) {
        auto* ca = a->getComponent<Canvas>();
        auto* cb = b->getComponent<Canvas>();
        return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
    });
    SceneObject* top = nullptr;
    for (SceneObject* r : roots) collectHits(*r, screen, top);
    return top;
}

SceneObject* Ui::pick(Vec2 screen) const {
    // Any UI graphic that is hit hides the 3D world behind it, even when neither it nor its
    // ancestors handle pointer events.
    if (SceneObject* hit = raycast(screen)) return hit;
    return worldPicker_ ? worldPicker_(screen) : nullptr;
}

SceneObject* Ui::handlerTarget(SceneObject* hit) const {
    for (SceneObject* o = hit; o; o = o->parent())
        if (hasHandler(*o)) return o;
    return nullptr;
}

void Ui::send(SceneObject* target, const PointerEvent& e, void (PointerHandler::*fn)(const PointerEvent&)) {
    if (!target) return;
    Ref<SceneObject> guard(target);
    // The handlers are collected first because a call may add or remove components, which would
    // disturb a loop over the live list.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        // A handler may destroy or disable itself or others during the call.
        if (!guard || !h || !h->isActiveAndEnabled()) continue;
        (dynamic_cast<PointerHandler*>(h.get())->*fn)(e);
    }
}

PointerEvent Ui::eventFor(const Pointer& p, SceneObject* target, Vec2 position, Vec2 delta) const {
    PointerEvent e;
    e.position = position;
    e.delta = delta;
    e.pointerId = p.id;
    const Canvas* canvas = Canvas::nearest(target);
    e.pressCamera = canvas ? canvas->camera.get() : nullptr;
    return e;
}

// Finds the record for this id or adds one. The reference points into a vector, so adding or
// erasing a record can invalidate it.
Ui::Pointer& Ui::pointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    Pointer p;
    p.id = id;
    pointers_.push_back(p);
    return pointers_.back();
}

void Ui::hover(Pointer& p, SceneObject* target, const PointerEvent& e) {
    if (p.hovered.get() == target) return;
    if (SceneObject* old = p.hovered.get()) send(old, e, &PointerHandler::onPointerExit);
    // Updated between the two calls, so the exit handler runs while the old object is still
    // recorded and the enter handler sees the new one.
    p.hovered = Ref<SceneObject>(target);
    if (target) send(target, e, &PointerHandler::onPointerEnter);
}

void Ui::releaseAll() {
    // The records are taken out first, so the next frame with events off finds none and the up and
    // exit events are not repeated.
    auto pointers = std::move(pointers_);
    pointers_.clear();
    for (auto& p : pointers) {
        PointerEvent e = eventFor(p, p.pressed.get(), p.position, {});
        if (p.down) send(p.pressed.get(), e, &PointerHandler::onPointerUp);
        if (SceneObject* h = p.hovered.get()) send(h, e, &PointerHandler::onPointerExit);
    }
}

void Ui::pressNextFrame(std::string name, std::function<void(bool)> done) {
    queuedPresses_.emplace_back(std::move(name), std::move(done));
}

void Ui::beforeFrameSteps() {
    if (!queuedPresses_.empty()) {
        // Moved out before running, so a press queued from a callback waits for the next frame
        // instead of growing the list being walked.
        auto presses = std::move(queuedPresses_);
        queuedPresses_.clear();
        for (auto& [name, done] : presses) {
            const bool pressed = press(name);
            if (done) done(pressed);
        }
    }
    auto* input = runtime_.findService<Input>();
    if (!input) return;
    // Remaining records keep this from returning early, because they may still need their release
    // when events have been turned off.
    if (pointers_.empty() && input->touches().empty() && !input->mouseUsed()) return;  // nothing to route
    if (!eventsEnabled()) {
        releaseAll();
        return;
    }

    // Touches.
    for (const Touch& t : input->touches()) {
        if (t.phase == TouchPhase::Began) {
            Pointer& p = pointer(t.fingerId);
            SceneObject* target = handlerTarget(pick(t.position));
            PointerEvent e = eventFor(p, target, t.position, {});
            p.position = t.position;
            hover(p, target, e);
            p.pressed = Ref<SceneObject>(target);
            p.down = true;
            send(target, e, &PointerHandler::onPointerDown);
            continue;
        }
        // Searches without creating a record, so a finger whose start was not seen stays ignored
        // until it is lifted.
        auto it =
            std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.fingerId; });
        if (it == pointers_.end()) continue;  // began while events were off
        Pointer& p = *it;
        // Aimed at the pressed object, not at what is now under the finger, so a drag continues
        // after leaving its rectangle.
        PointerEvent e = eventFor(p, p.pressed.get(), t.position, t.deltaPosition);
        p.position = t.position;
        if (t.phase == TouchPhase::Moved) {
            send(p.pressed.get(), e, &PointerHandler::onDrag);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Copied because the erase below invalidates `p`, while the up, click and exit events
            // still need both objects.
            Ref<SceneObject> pressed = p.pressed, hovered = p.hovered;
            pointers_.erase(it);
            send(pressed.get(), e, &PointerHandler::onPointerUp);
            // A canceled touch gives no click. Testing `pressed` after the up event covers an
            // object destroyed by its handler, and keeps a press and release over nothing from
            // matching as null with null.
            if (t.phase == TouchPhase::Ended && pressed && handlerTarget(pick(t.position)) == pressed.get())
                send(pressed.get(), e, &PointerHandler::onPointerClick);
            send(hovered.get(), e, &PointerHandler::onPointerExit);
        }
    }

    // Mouse.
    if (!input->mouseUsed()) return;
    Pointer& m = pointer(-1);
    Vec2 pos = input->mousePosition();
    Vec2 delta = pos - m.position;
    m.position = pos;
    SceneObject* under = handlerTarget(pick(pos));
    PointerEvent e = eventFor(m, under, pos, delta);
    hover(m, under, e);
    if (input->keyDown(KeyCode::Mouse0)) {
        m.pressed = Ref<SceneObject>(under);
        m.down = true;
        send(under, e, &PointerHandler::onPointerDown);
    } else if (m.down && input->key(KeyCode::Mouse0)) {
        // A held but still mouse sends nothing. The event is rebuilt because the pressed object's
        // canvas camera may differ from that of the object under the pointer.
        if (delta.x != 0 || delta.y != 0)
            send(m.pressed.get(), eventFor(m, m.pressed.get(), pos, delta), &PointerHandler::onDrag);
    } else if (m.down) {
        // The press is copied and cleared before the handlers run, so they find the pointer
        // already released.
        Ref<SceneObject> pressed = m.pressed;
        m.down = false;
        m.pressed = nullptr;
        PointerEvent up = eventFor(m, pressed.get(), pos, delta);
        send(pressed.get(), up, &PointerHandler::onPointerUp);
        // Only the release position matters: dragging off the object and back again still gives a
        // click.
        if (pressed && under == pressed.get()) send(pressed.get(), up, &PointerHandler::onPointerClick);
    }
}

// Returns the first active match that has a UI component; objects of the same name without one are
// passed over.
SceneObject* Ui::findWidget(std::string_view name) const {
    for (auto& o : runtime_.allObjects()) {
        if (o->name() != name || !o->activeInHierarchy() || o->pendingDestroy()) continue;
        if (o->getComponent<UiRect>() || o->getComponent<Button>() || o->getComponent<Image>() ||
            o->getComponent<Text>() || o->getComponent<Slider>())
            return o.get();
    }
    return nullptr;
}

// Calls the button directly without a hit test, so a button covered by another element can still
// be pressed, and no down or up events are sent. If the first widget of that name has no Button,
// the result is false.
bool Ui::press(std::string_view name) {
    SceneObject* w = findWidget(name);
    if (!w || !eventsEnabled()) return false;
    auto* b = w->getComponent<Button>();
    if (!b || !b->isActiveAndEnabled() || !b->isInteractable()) return false;
    b->click();
    return true;
}

}  // namespace platform
