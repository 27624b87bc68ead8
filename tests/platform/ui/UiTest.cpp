/*
 * Drives the UI through scripted touch, mouse and frame ticks, then checks geometry, clamped
 * values and the events that reach the widgets. The input tests share one path: a widget with an
 * image is placed under the canvas, the scripted source changes a pointer, a tick delivers that
 * change, and a recorder or listener shows what arrived and in what order. Because delivery
 * happens in the tick, expectations on events come after a frame has run. Geometry and value tests
 * mostly call the components directly and need no tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputHost.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiHost.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records every pointer event it receives.
struct Recorder : Component, PointerHandler {
    // Grows in step with `events`: the name at index i belongs to the event data at index i, so a
    // test can find a position in the log and inspect the same index there.
    std::vector<std::string> log;
    std::vector<PointerEvent> events;
    void note(const char* what, const PointerEvent& e) {
        log.emplace_back(what);
        events.push_back(e);
    }
    void onPointerEnter(const PointerEvent& e) override { note("enter", e); }
    void onPointerExit(const PointerEvent& e) override { note("exit", e); }
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onDrag(const PointerEvent& e) override { note("drag", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
};

// Members are initialised in declaration order and build on each other: the runtime must exist
// before input and UI are installed into it, and `src` is taken from the installed input.
// Reordering these fields would use a reference before it is bound.
struct UiFixture : ::testing::Test {
    Runtime runtime;
    Input& input = runtime.install<Input>(runtime);
    Ui& ui = runtime.install<Ui>(runtime);
    ScriptedInputSource& src = InputHost::source(input);
    SceneObject& canvas = runtime.createObject("Canvas");

    UiFixture() { canvas.addComponent<Canvas>(); }

    // A rect with its lower-left corner at `at` (screen pixels) and an image to hit.
    SceneObject& widget(const char* name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject& o = runtime.createObject(name, parent ? parent : &canvas);
        auto& r = o.addComponent<UiRect>();
        // Anchoring and pivoting at the lower-left corner makes `at` a plain offset from the
        // parent's corner, so tests can write screen pixels directly while the parent chain is
        // unscaled. With a `parent` given, the offset counts from that parent's corner instead of
        // the canvas's.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = at;
        r.size = size;
        o.addComponent<Image>();
        return o;
    }
    void frame() { runtime.tick(kFrame); }
    // Press and release each get their own tick, so the UI sees the finger held for a frame before
    // it lifts. The finger does not move, so a tap on a recorder logs enter, down, up, click and
    // exit, five entries without a drag.
    void tap(int id, Vec2 p) {
        src.touchBegin(id, p);
        frame();
        src.touchEnd(id);
        frame();
    }
};

TEST(UiClamping, SliderValueStaysInItsRange) {
    Runtime runtime;
    auto& s = runtime.createObject("Bar").addComponent<Slider>();
    s.setMaxValue(100.0f);
    int changes = 0;
    s.onValueChanged.addListener([&] { ++changes; });
    struct Case {
        float set, expect;
    };
    // The cases run in sequence on one slider, so the change count depends on their order. 50 is a
    // change, 140 clamps to 100 and is a change, 100.5 clamps to 100 again and is none, and -3
    // clamps to 0 and is the third.
    for (Case c : {Case{50, 50}, Case{140, 100}, Case{100.5f, 100}, Case{-3, 0}}) {
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expect) << "set " << c.set;
    }
    EXPECT_EQ(changes, 3) << "setting the same clamped value again is no change";
    s.setValue(80);
    s.setMaxValue(60);  // shrinking the range re-clamps
    EXPECT_FLOAT_EQ(s.value(), 60);
    s.wholeNumbers = true;
    // With whole numbers on, 12.6 is rounded to the nearest integer, 13, rather than cut down to
    // 12.
    s.setValue(12.6f);
    EXPECT_FLOAT_EQ(s.value(), 13);
}

TEST(UiClamping, FillAmountAndOpacityAreClampedToUnit) {
    Runtime runtime;
    SceneObject& o = runtime.createObject("Hud");
    auto& img = o.addComponent<Image>();
    auto& group = o.addComponent<CanvasGroup>();
    struct Case {
        float set, expect;
    };
    // Both setters get the same inputs: one value inside 0 to 1 that must pass unchanged, one
    // above and one below that must stop at the nearer end.
    for (Case c : {Case{0.25f, 0.25f}, Case{1.1f, 1.0f}, Case{-0.4f, 0.0f}}) {
        img.setFillAmount(c.set);
        group.setAlpha(c.set);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.expect);
        EXPECT_FLOAT_EQ(group.alpha(), c.expect);
    }
}

TEST_F(UiFixture, RectGeometryFollowsAnchorsPivotAndParent) {
    // The expected numbers rest on this size: it puts the screen centre at (400, 300), so a
    // centred 200 x 100 panel starts at (400 - 100, 300 - 50) = (300, 250).
    UiHost::setScreenSize(ui, 800, 600);
    SceneObject& panel = runtime.createObject("Panel", &canvas);
    auto& pr = panel.addComponent<UiRect>();  // centred, 200 x 100
    pr.size = {200, 100};
    ScreenRect s = pr.screenRect();
    EXPECT_EQ(s.min, Vec2(300, 250));
    EXPECT_EQ(s.max, Vec2(500, 350));
    // A child stretched over the panel with a 10-unit inset on each side.
    SceneObject& fill = runtime.createObject("Fill", &panel);
    auto& fr = fill.addComponent<UiRect>();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    // With the anchors spread over the whole parent, size is added to the parent's extent instead
    // of standing alone: 200 - 20 = 180 and 100 - 20 = 80. The loss is shared by both sides, which
    // gives the inset of 10.
    fr.size = {-20, -20};
    EXPECT_EQ(fr.rectSize(), Vec2(180, 80));
    EXPECT_EQ(fr.screenRect().min, Vec2(310, 260));
    // Scaling the panel scales its children on screen.
    panel.setLocalScale({2, 2, 1});
    // Scaling works about the panel's centre at (400, 300). The child's lower-left corner lies
    // (-90, -40) from it, which doubles to (-180, -80) and lands on (220, 220).
    EXPECT_EQ(fr.screenRect().min, Vec2(220, 220));
    EXPECT_EQ(fr.screenRect().max, Vec2(580, 380));
}

TEST_F(UiFixture, ScreenPointToLocalIsRelativeToThePivot) {
    SceneObject& pad = widget("Pad", {100, 50}, {200, 200});
    Vec2 out;
    ASSERT_TRUE(screenPointToLocal(*pad.getComponent<UiRect>(), {150, 250}, nullptr, out));
    EXPECT_EQ(out, Vec2(50, 200));
    // The same point with the pivot moved to the centre: the rect moves, the pivot stays put.
    pad.getComponent<UiRect>()->pivot = {0.5f, 0.5f};
    // The pivot still sits at (100, 50), so the local result is unchanged, while the 200 x 200
    // rect now spans (0, -50) to (200, 150). The point at y = 250 lies outside that rect and still
    // converts: success does not mean the point is inside.
    ASSERT_TRUE(screenPointToLocal(*pad.getComponent<UiRect>(), {150, 250}, nullptr, out));
    EXPECT_EQ(out, Vec2(50, 200));
    // The tested point is exactly the lower-left corner, so this also requires that `contains`
    // counts that edge as inside.
    EXPECT_TRUE(pad.getComponent<UiRect>()->screenRect().contains({0, -50}));
}

TEST_F(UiFixture, ScreenPointToLocalReportsFailure) {
    SceneObject& pad = widget("Pad", {0, 0}, {100, 100});
    SceneObject& camera = runtime.createObject("Cam");
    SceneObject& flat = widget("Flat", {0, 0}, {100, 100});
    // A zero x scale flattens the rect to no width, so a screen x no longer maps back to one local
    // x.
    flat.setLocalScale({0, 1, 1});
    SceneObject& world = runtime.createObject("WorldCanvas");
    world.addComponent<Canvas>().worldSpace = true;
    SceneObject& bar = widget("Bar", {0, 0}, {10, 10}, &world);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // Establishes that this pad, point and camera convert while the camera is active, so the first
    // failing case below can only come from switching the camera off.
    ASSERT_TRUE([&] {
        Vec2 o;
        return screenPointToLocal(*pad.getComponent<UiRect>(), {1, 1}, &camera, o);
    }()) << "an active camera is fine";
    camera.setActive(false);
    struct Case {
        const char* what;
        SceneObject* rect;
        Vec2 point;
        const SceneObject* cam;
    };
    const Case cases[] = {
        {"inactive camera", &pad, {1, 1}, &camera},
        {"zero scale", &flat, {1, 1}, nullptr},
        {"world-space rect", &bar, {1, 1}, nullptr},
        {"not a number", &pad, {nan, 1}, nullptr},
    };
    for (const Case& c : cases) {
        // A starting value that no conversion here would produce by accident, so that a write to
        // the output on failure shows up.
        Vec2 out{7, 7};
        EXPECT_FALSE(screenPointToLocal(*c.rect->getComponent<UiRect>(), c.point, c.cam, out)) << c.what;
        EXPECT_EQ(out, Vec2(7, 7)) << c.what << ": output left untouched";
    }
}

TEST_F(UiFixture, TouchSequenceReachesTheHandlerUnderTheFinger) {
    SceneObject& uiCamera = runtime.createObject("UI Camera");
    canvas.getComponent<Canvas>()->camera = Ref<SceneObject>(&uiCamera);
    auto& rec = widget("Stick", {0, 0}, {300, 300}).addComponent<Recorder>();
    widget("Elsewhere", {1000, 0}, {100, 100}).addComponent<Recorder>();
    // A touch id other than 0 shows that the id is carried through to the event and not replaced
    // by a default or an index.
    src.touchBegin(4, {100, 100});
    frame();
    src.touchMove(4, {130, 90});
    frame();
    src.touchEnd(4);
    frame();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down", "drag", "up", "click", "exit"}));
    // Stops the test before the indexing below if events are missing. Index 1 is the down event
    // and index 2 the drag, whose delta is (130 - 100, 90 - 100) = (30, -10).
    ASSERT_GE(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[1].pointerId, 4);
    EXPECT_EQ(rec.events[1].pressCamera, &uiCamera) << "the canvas camera is the press camera";
    EXPECT_EQ(rec.events[2].position, Vec2(130, 90));
    EXPECT_EQ(rec.events[2].delta, Vec2(30, -10));
}

TEST_F(UiFixture, ReleasingElsewhereIsNoClickAndTheTopmostElementWins) {
    auto& below = widget("Below", {0, 0}, {500, 500}).addComponent<Recorder>();
    // Both widgets cover (50, 50). This one is created later under the same canvas, so it is the
    // later sibling and lies on top.
    auto& above = widget("Above", {0, 0}, {100, 100}).addComponent<Recorder>();
    src.touchBegin(0, {50, 50});
    frame();
    // The new point is outside Above but inside Below. The press stays with the widget it began
    // on: Above still gets the drag and the up, only the click is withheld, and Below hears
    // nothing, not even an enter.
    src.touchMove(0, {400, 400});
    frame();
    src.touchEnd(0);
    frame();
    EXPECT_TRUE(below.log.empty());
    EXPECT_EQ(above.log, (std::vector<std::string>{"enter", "down", "drag", "up", "exit"}));
}

TEST_F(UiFixture, EventsBubbleToTheNearestHandlerAndSkipNonBlockingGroups) {
    SceneObject& panel = widget("Panel", {0, 0}, {400, 400});
    auto& rec = panel.addComponent<Recorder>();
    widget("Label", {10, 10}, {50, 50}, &panel);  // hit, but has no handler
    tap(0, {20, 20});
    EXPECT_EQ(rec.log.size(), 5u) << "the label's parent handles the tap";
    // The group sits on the panel, so it takes both the label and the panel itself out of hit
    // testing. The log is cumulative, so a count still at 5 means the second tap added nothing.
    panel.addComponent<CanvasGroup>().blocksRaycasts = false;
    tap(0, {20, 20});
    EXPECT_EQ(rec.log.size(), 5u) << "a group that does not block raycasts hides its elements";
}

TEST_F(UiFixture, ButtonsClickOnTapAndRespectInteractableGroups) {
    SceneObject& play = widget("Play", {0, 0}, {100, 100});
    auto& button = play.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });
    tap(0, {50, 50});
    EXPECT_EQ(clicks, 1);
    // Pressing by name goes through the same click event without a pointer, and its result tells
    // whether a click was delivered.
    EXPECT_TRUE(UiHost::press(ui, "Play"));
    EXPECT_EQ(clicks, 2);
    // The group is placed on the canvas, not on the button, so the block has to be inherited from
    // an ancestor. It holds for real taps and for presses by name alike.
    canvas.addComponent<CanvasGroup>().interactable = false;
    tap(0, {50, 50});
    EXPECT_FALSE(UiHost::press(ui, "Play"));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(UiHost::press(ui, "Missing"));
    // Lookup by name ignores interactability: the widget is still found while the group above it
    // refuses presses.
    EXPECT_EQ(UiHost::findWidget(ui, "Play"), &play);
}

// Each row pairs an event with an action that raises it, so one loop can check several components.
// The lambdas capture nothing, which is what lets them convert to the plain function pointers in
// `Row`.
TEST_F(UiFixture, ACloneKeepsNoListenerThatCodeAddedToTheTemplate) {
    struct Row {
        const char* what;
        Event& (*event)(SceneObject&);
        void (*fire)(SceneObject&);
    };
    const Row rows[] = {
        {"button click", [](SceneObject& o) -> Event& { return o.getComponent<Button>()->onClick; },
         [](SceneObject& o) { o.getComponent<Button>()->click(); }},
        {"slider change", [](SceneObject& o) -> Event& { return o.getComponent<Slider>()->onValueChanged; },
         [](SceneObject& o) { o.getComponent<Slider>()->setValue(0.75f); }},
        {"trigger enter", [](SceneObject& o) -> Event& { return o.getComponent<EventTrigger>()->onPointerEnterEvent; },
         [](SceneObject& o) { o.getComponent<EventTrigger>()->onPointerEnter({}); }},
        {"trigger drag", [](SceneObject& o) -> Event& { return o.getComponent<EventTrigger>()->onDragEvent; },
         [](SceneObject& o) { o.getComponent<EventTrigger>()->onDrag({}); }},
    };
    SceneObject& tpl = widget("Slot", {0, 0}, {100, 100});
    tpl.addComponent<Button>();
    tpl.addComponent<Slider>();
    tpl.addComponent<EventTrigger>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        int calls = 0;
        r.event(tpl).addListener([&] { ++calls; });
        SceneObject& copy = runtime.clone(tpl, &canvas);
        // The copy fires first and must leave the count at 0. Firing the template afterwards must
        // raise it to 1, which proves that the listener was live and that the action really raises
        // the event, so the earlier 0 is meaningful.
        r.fire(copy);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(r.event(copy).listenerCount(), 0u);
        r.fire(tpl);
        EXPECT_EQ(calls, 1);
        // The listener holds a reference to `calls`, which ends with this iteration, so it has to
        // be gone before the template is used for the next row.
        r.event(tpl).removeAllListeners();
        copy.destroy();
    }
}

TEST_F(UiFixture, DisabledEventSystemDeliversNothing) {
    auto& events = runtime.createObject("EventSystem").addComponent<EventSystem>();
    SceneObject& play = widget("Play", {0, 0}, {100, 100});
    auto& rec = play.addComponent<Recorder>();
    int clicks = 0;
    play.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    events.setEnabled(false);
    tap(0, {50, 50});
    EXPECT_FALSE(UiHost::press(ui, "Play"));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(rec.log.empty());
    events.setEnabled(true);
    // Only this second tap counts: the one made while the system was off is dropped, not queued,
    // otherwise the total would be 2.
    tap(0, {50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DisablingEventsMidPressReleasesWithoutAClick) {
    auto& events = runtime.createObject("EventSystem").addComponent<EventSystem>();
    auto& rec = widget("Stick", {0, 0}, {100, 100}).addComponent<Recorder>();
    src.touchBegin(0, {50, 50});
    frame();
    // The finger is still down here. The next tick closes the press with up and exit, so a handler
    // is not left believing it is held, and leaves out the click because the finger never lifted
    // over the widget.
    events.setEnabled(false);
    frame();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down", "up", "exit"}));
    events.setEnabled(true);
    src.touchEnd(0);
    frame();
    frame();
    EXPECT_EQ(rec.log.size(), 4u) << "the end of a touch pressed before the pause is ignored";
}

TEST_F(UiFixture, MouseHoversPressesAndClicks) {
    auto& rec = widget("Item", {0, 0}, {100, 100}).addComponent<Recorder>();
    frame();
    EXPECT_TRUE(rec.log.empty()) << "an untouched mouse hovers nothing";
    // Hovering starts only once the mouse has been given a position. Without a button down, this
    // move should produce the enter alone; the move to (60, 50) with the button held is the one
    // that becomes a drag.
    src.setMousePosition({50, 50});
    frame();
    src.pressKey(KeyCode::Mouse0);
    frame();
    src.setMousePosition({60, 50});
    frame();
    src.releaseKey(KeyCode::Mouse0);
    frame();
    src.setMousePosition({500, 500});
    frame();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down", "drag", "up", "click", "exit"}));
}

TEST_F(UiFixture, WorldPickerReceivesPointsMissedByTheUi) {
    SceneObject& character = runtime.createObject("Character");
    auto& rec = character.addComponent<Recorder>();
    std::vector<Vec2> asked;
    // The picker answers with the character for any point, so whether the character gets events
    // depends on the UI alone. The tap at (50, 50) lands on the Hud and stays there, while the one
    // at (800, 800) misses it and falls through to the world.
    UiHost::setWorldPicker(ui, [&](Vec2 p) -> SceneObject* {
        asked.push_back(p);
        return &character;
    });
    widget("Hud", {0, 0}, {100, 100}).addComponent<Recorder>();
    tap(0, {50, 50});  // the UI takes it
    EXPECT_TRUE(rec.log.empty());
    tap(1, {800, 800});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_FALSE(asked.empty());
}

TEST_F(UiFixture, GridPlacesActiveChildrenInRows) {
    SceneObject& slots = widget("Slots", {0, 0}, {250, 300});
    auto& grid = slots.addComponent<GridLayout>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    std::vector<UiRect*> cells;
    for (const char* n : {"a", "b", "hidden", "c"})
        cells.push_back(widget(n, {0, 0}, {1, 1}, &slots).getComponent<UiRect>());
    // An inactive child takes up no cell, so "c" moves into the third position, the start of the
    // second row, instead of leaving a gap.
    cells[2]->object().setActive(false);
    grid.apply();  // two columns fit in 250
    // Two cells need 100 + 10 + 100 = 210 of the 250 width, and three would need 320. Rows fill
    // from the top: the first starts at 300 - 50 = 250, the second at 250 - 5 - 50 = 195. Cells
    // are also resized from 1 x 1 to the cell size.
    EXPECT_EQ(cells[0]->screenRect().min, Vec2(0, 250));
    EXPECT_EQ(cells[1]->screenRect().min, Vec2(110, 250));
    EXPECT_EQ(cells[3]->screenRect().min, Vec2(0, 195));
    EXPECT_EQ(cells[3]->rectSize(), Vec2(100, 50));

    // A child added during play is placed by the end of the frame, without calling apply().
    UiRect* late = widget("d", {0, 0}, {1, 1}, &slots).getComponent<UiRect>();
    frame();
    EXPECT_EQ(late->screenRect().min, Vec2(110, 195));
}

TEST(UiEventSystem, SelectionStartsAtTheFirstSelected) {
    Runtime runtime;
    SceneObject& first = runtime.createObject("Upgrade");
    SceneObject& holder = runtime.createObject("Events");
    // The holder stays inactive until `firstSelected` is set, so that activating it finds the
    // value already in place. The selection is there at once, with no tick in between.
    holder.setActive(false);
    auto& es = holder.addComponent<EventSystem>();
    es.firstSelected = Ref<SceneObject>(&first);
    holder.setActive(true);
    EXPECT_EQ(es.selected(), &first);
    // Clearing the selection leaves it empty; it does not fall back to `firstSelected`.
    es.setSelected(nullptr);
    EXPECT_EQ(es.selected(), nullptr);
}

}  // namespace
