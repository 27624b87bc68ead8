// The drawing layer's reading of the runtime: camera matrices, the HUD layout and the world's
// draw list, on small scenes built here.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/services/StandardServices.h"
#include "platform/ui/Ui.h"
#include "viewer/HudDraw.h"
#include "viewer/InputRecorder.h"
#include "viewer/ViewCamera.h"
#include "viewer/WorldDraw.h"

using namespace platform;

namespace {

// Settings for the scenes below: the standard services are installed through the hook and the
// other settings keep their defaults.
RuntimeSettings standard() {
    RuntimeSettings s;
    s.installServices = &installStandardServices;
    return s;
}

// Checks the viewer's projection twice: by the side of the picture each point falls on, and by
// sending the projected point back through the runtime's own camera as a pick ray. A sign or axis
// slip in either direction breaks one of the two.
TEST(CameraMatrix, PointsLandWhereTheRuntimesCameraSeesThem) {
    Runtime rt(standard());
    SceneObject& eye = rt.createObject("Eye");
    auto& cam = eye.addComponent<Camera>();
    eye.setPosition({1, 2, 3});
    eye.setEulerAngles({0, 90, 0});  // looking along +X
    // The aspect has to match the 1600 x 900 screen given to the pick ray further down, or the two
    // would disagree for points off the axis.
    const viewer::Mat4 m = viewer::cameraMatrix(cam, 16.0f / 9.0f);
    struct Case {
        const char* what;
        Vec3 point;
        float ndcX, ndcY;  // signs: +1 right/up, -1 left/down, 0 centre
    } cases[] = {
        {"ahead", {11, 2, 3}, 0, 0},
        {"ahead and to the right (-Z when looking along +X)", {11, 2, 0}, 1, 0},
        {"ahead and to the left", {11, 2, 6}, -1, 0},
        {"ahead and above", {11, 5, 3}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 p = m.project(c.point);
        // Depth strictly between -1 and 1 means the point lies inside the near and far planes.
        EXPECT_GT(p.z, -1.0f);
        EXPECT_LT(p.z, 1.0f);
        // Zero in the table means on the axis. Otherwise the sign is multiplied in, so one
        // comparison serves both sides: the left case has a negative p.x, times -1 is positive.
        // The 0.05 margin rejects a point that is barely off centre.
        if (c.ndcX == 0)
            EXPECT_NEAR(p.x, 0, 1e-4);
        else
            EXPECT_GT(p.x * c.ndcX, 0.05f);
        if (c.ndcY == 0)
            EXPECT_NEAR(p.y, 0, 1e-4);
        else
            EXPECT_GT(p.y * c.ndcY, 0.05f);
        // The runtime's own pick ray through that screen point passes through the point.
        Camera::Ray ray = cam.screenPointToRay({(p.x + 1) * 0.5f * 1600, (p.y + 1) * 0.5f * 900}, 1600, 900);
        // The pixel came from mapping -1..1 onto the screen with y counted upwards, so the point
        // straight ahead goes through (800, 450).
        Vec3 to = c.point - ray.origin;
        // Both vectors have length one, so their cross product's length is the sine of the angle
        // between them, near 0 when the ray runs through the point.
        EXPECT_NEAR(cross(to.normalized(), ray.direction).length(), 0, 1e-3);
    }
    // Behind the camera is clipped away.
    EXPECT_GT(std::fabs(m.project({-9, 2, 3}).z), 1.0f);
}

// Each row after the first takes away one condition for being the minimap. In the last row the
// only orthographic camera is the one tagged MainCamera, which must not be chosen.
TEST(CameraMatrix, TheMinimapIsAnActiveOrthographicCameraOtherThanTheMain) {
    struct Case {
        const char* what;
        bool mapOrthographic, mapEnabled, mapActive, mainOrthographic;
        bool found;
    } cases[] = {
        {"an orthographic second camera", true, true, true, false, true},
        {"a perspective second camera", false, true, true, false, false},
        {"disabled", true, false, true, false, false},
        {"on an inactive object", true, true, false, false, false},
        {"the main camera itself orthographic", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new runtime for each row, so that cameras of earlier rows cannot be found.
        Runtime rt(standard());
        SceneObject& main = rt.createObject("Main");
        main.setTag("MainCamera");
        main.addComponent<Camera>().orthographic = c.mainOrthographic;
        SceneObject& map = rt.createObject("Map");
        auto& cam = map.addComponent<Camera>();
        cam.orthographic = c.mapOrthographic;
        cam.orthographicSize = 10;
        cam.setEnabled(c.mapEnabled);
        map.setActive(c.mapActive);
        // Compares addresses: the very camera made above has to come back, or null.
        EXPECT_EQ(viewer::minimapCamera(rt), c.found ? &cam : nullptr);
    }
    // An orthographic view keeps sizes: its half height maps to the view's edge at any distance.
    Runtime rt(standard());
    // This camera goes only through cameraMatrix, so it needs no tag and no second camera beside
    // it.
    SceneObject& top = rt.createObject("Top");
    auto& cam = top.addComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 10;
    top.setPosition({0, 50, 0});
    top.setEulerAngles({90, 0, 0});  // looking down, +Z up on the picture
    const viewer::Mat4 m = viewer::cameraMatrix(cam, 1.0f);
    // The depths are world heights under a camera at y = 50, so the points are 50 and 20 away.
    // With a half height of 10 and an aspect of 1, z = 10 lands on y = 1 and x = -10 on x = -1
    // both times; a perspective view would spread them apart.
    for (float depth : {0.0f, 30.0f}) {
        EXPECT_NEAR(m.project({0, depth, 10}).y, 1.0f, 1e-4);
        EXPECT_NEAR(m.project({-10, depth, 0}).x, -1.0f, 1e-4);
    }
}

// A canvas holding a half-transparent group, which holds one red bar. The member order matters: rt
// must exist before the objects created from it, and each parent before its child, because members
// are initialised in the order they are declared.
struct HudScene {
    Runtime rt{standard()};
    SceneObject& canvas = rt.createObject("Canvas");
    SceneObject& group = rt.createObject("Group", &canvas);
    SceneObject& bar = rt.createObject("Bar", &group);
    Image* image = nullptr;
    HudScene() {
        canvas.addComponent<Canvas>();
        auto& g = group.addComponent<UiRect>();
        // Anchors at opposite corners with a size of zero stretch the group over the whole canvas,
        // so the bar's anchor is the canvas's own corner.
        g.anchorMin = {0, 0};
        g.anchorMax = {1, 1};
        g.size = {0, 0};
        group.addComponent<CanvasGroup>().setAlpha(0.5f);
        auto& r = bar.addComponent<UiRect>();
        // Anchor and pivot are both the top left corner and y points up here, so (100, -50) puts
        // the bar 100 in and 50 down. It covers x 100 to 500 and, counted from the top, y 50 to
        // 70.
        r.anchorMin = r.anchorMax = r.pivot = {0, 1};
        r.anchoredPosition = {100, -50};
        r.size = {400, 20};
        image = &bar.addComponent<Image>();
        image->color = {1, 0, 0, 1};
    }
    // Collects afresh on each call, so a test can change the scene and ask again.
    std::vector<viewer::HudItem> items(float w, float h) {
        viewer::HudTarget target;
        target.width = w;
        target.height = h;
        return viewer::collectHud(rt, target);
    }
};

TEST(Hud, ImageFillsFromTheLeftOverItsFillAmountScaledToTheTarget) {
    struct Case {
        float fill, targetW, targetH;
    } cases[] = {{1.0f, 1920, 1080}, {0.25f, 1920, 1080}, {0.6f, 1280, 720}, {0.0f, 1280, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        HudScene s;
        s.image->setFillAmount(c.fill);
        auto items = s.items(c.targetW, c.targetH);
        // The layout is 1920 units wide. Both target sizes are 16:9, so the one factor serves x
        // and y. At 1280 x 720 it is 2/3, and a fill of 0.6 ends at (100 + 240) * 2/3, about
        // 226.7.
        const float k = c.targetW / 1920.0f;
        // An empty bar gives no item at all, not one of zero width, so there is nothing to index.
        if (c.fill == 0) {
            EXPECT_TRUE(items.empty());
            continue;
        }
        ASSERT_EQ(items.size(), 1u);
        const auto& it = items[0];
        EXPECT_NEAR(it.x0, 100 * k, 1e-3);
        EXPECT_NEAR(it.x1, (100 + 400 * c.fill) * k, 1e-3);
        EXPECT_NEAR(it.y0, 50 * k, 1e-3);  // from the top
        EXPECT_NEAR(it.y1, 70 * k, 1e-3);
        EXPECT_FLOAT_EQ(it.color.a, 0.5f);  // the group's alpha
        EXPECT_FLOAT_EQ(it.color.r, 1.0f);
    }
}

// Items come back in drawing order, lower sorting order first, so what is drawn later covers what
// came before.
TEST(Hud, HiddenRecordsAreLeftOutAndCanvasesDrawInSortingOrder) {
    HudScene s;
    SceneObject& front = s.rt.createObject("Front");
    front.addComponent<Canvas>().sortingOrder = 5;
    SceneObject& label = s.rt.createObject("Label", &front);
    label.addComponent<UiRect>();
    label.addComponent<Text>().text = "Press any key";
    s.canvas.getComponent<Canvas>()->sortingOrder = 9;  // the bar's canvas now on top
    auto items = s.items(1920, 1080);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, viewer::HudItem::Kind::Text);
    EXPECT_EQ(items[0].text, "Press any key");
    EXPECT_EQ(items[1].object, &s.bar);

    // Each way of hiding the bar is undone before the next is tried, so the single item left, the
    // label, shows the effect of that one switch.
    s.group.getComponent<CanvasGroup>()->setAlpha(0);
    EXPECT_EQ(s.items(1920, 1080).size(), 1u);
    s.group.getComponent<CanvasGroup>()->setAlpha(1);
    s.bar.setActive(false);
    EXPECT_EQ(s.items(1920, 1080).size(), 1u);
    s.bar.setActive(true);
    s.image->setEnabled(false);
    EXPECT_EQ(s.items(1920, 1080).size(), 1u);
    // The bar's image is still disabled from the step before, so taking the label's canvas off the
    // screen leaves nothing.
    front.getComponent<Canvas>()->worldSpace = true;
    EXPECT_TRUE(s.items(1920, 1080).empty());
}

TEST(Hud, AButtonIsTintedByItsStateUnderTheViewersPointer) {
    struct Case {
        const char* what;
        bool interactable, over, down;
        float red;  // the Image's 0.6 red, tinted
        float alpha;
    } cases[] = {
        {"idle", true, false, false, 0.6f, 1.0f},
        {"hovered", true, true, false, 0.69f, 1.0f},
        {"pressed", true, true, true, 0.42f, 1.0f},
        {"not interactable", false, true, true, 0.3f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime rt(standard());
        SceneObject& canvas = rt.createObject("Canvas");
        canvas.addComponent<Canvas>();
        SceneObject& b = rt.createObject("Button", &canvas);
        b.addComponent<UiRect>().size = {200, 80};  // centred on the 1920x1080 UI screen
        b.addComponent<Image>().color = {0.6f, 0.6f, 0.6f, 1};
        b.addComponent<Button>().interactable = c.interactable;
        viewer::HudTarget target;
        target.width = 1920;
        target.height = 1080;
        target.pointerKnown = true;
        // The button covers x 860 to 1060 and y 500 to 580, so (960, 540) is its middle and (100,
        // 100) is well outside.
        target.pointer = c.over ? Vec2{960, 540} : Vec2{100, 100};
        target.pointerDown = c.down;
        auto items = viewer::collectHud(rt, target);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_NEAR(items[0].color.r, c.red, 1e-5);
        EXPECT_NEAR(items[0].color.a, c.alpha, 1e-5);
    }
}

// One scene is drawn three ways: with all overlays and no eye, with no overlays, and from the eye.
TEST(World, CollidersTakeTheirRendererColourTriggersAreWireAndTheEyesRigIsLeftOut) {
    Runtime rt(standard());
    SceneObject& crate = rt.createObject("Crate");
    crate.setPosition({0, 1, 5});
    crate.addComponent<BoxCollider>().size = {2, 2, 2};
    crate.addComponent<Renderer>().material().color = {0.5f, 0.25f, 0, 1};
    SceneObject& glass = rt.createObject("Glass");
    glass.addComponent<SphereCollider>();
    glass.addComponent<Renderer>().material().color = {0, 0, 1, 0.3f};
    SceneObject& zone = rt.createObject("Zone");
    zone.addComponent<BoxCollider>().setTrigger(true);
    SceneObject& player = rt.createObject("Player");
    player.addComponent<CapsuleCollider>();
    SceneObject& eye = rt.createObject("Eye", &player);
    eye.setLocalPosition({0, 0.7f, 0});
    SceneObject& hearing = rt.createObject("Hearing");  // not on the rig, but around the eye
    // The eye sits 0.7 above the player at the origin, which is this same point, so the sphere of
    // radius 3 surrounds it.
    hearing.setPosition({0, 0.7f, 0});
    auto& ear = hearing.addComponent<SphereCollider>();
    ear.radius = 3;
    ear.setTrigger(true);

    viewer::DrawList all, none, fromEye;
    viewer::Overlays on;
    viewer::addColliders(rt, on, nullptr, all);
    viewer::addColliders(rt, viewer::Overlays::none(), nullptr, none);
    viewer::addColliders(rt, on, &eye, fromEye);
    EXPECT_TRUE(none.opaque.empty() && none.transparent.empty() && none.lines.empty());
    // The crate: 12 triangles in its colour, spanning its world box.
    std::size_t crateVerts = 0;
    // Vertices carry no object, so the crate's are picked out by colour. 0.5 and 0.25 are exact in
    // a float, which makes == dependable here.
    for (const auto& v : all.opaque)
        if (v.color.r == 0.5f && v.color.g == 0.25f) {
            ++crateVerts;
            EXPECT_NEAR(std::fabs(v.position.x), 1, 1e-4);
            EXPECT_NEAR(std::fabs(v.position.y - 1), 1, 1e-4);
            EXPECT_NEAR(std::fabs(v.position.z - 5), 1, 1e-4);
        }
    // Six faces of two triangles with three vertices each.
    EXPECT_EQ(crateVerts, 36u);
    // The glass sphere is blended; the trigger is twelve wire edges.
    EXPECT_FALSE(all.transparent.empty());
    for (const auto& v : all.transparent) EXPECT_FLOAT_EQ(v.color.a, 0.3f);
    // Lines are stored as pairs of end points: the zone's twelve edges make 24, and the hearing
    // sphere adds more.
    EXPECT_GT(all.lines.size(), 24u);
    EXPECT_EQ(fromEye.lines.size(), 24u);  // the hearing sphere around the eye is left out
    // Seen from the eye, the player's capsule around it is not drawn; everything else is.
    EXPECT_LT(fromEye.opaque.size(), all.opaque.size());
    // With the capsule gone, the crate is the only opaque shape left.
    EXPECT_EQ(fromEye.opaque.size(), crateVerts);
    EXPECT_EQ(fromEye.transparent.size(), all.transparent.size());
    // Off objects draw nothing.
    crate.setActive(false);
    viewer::DrawList later;
    viewer::addColliders(rt, on, &eye, later);
    // The crate was that last opaque shape, so switching it off empties the list.
    EXPECT_TRUE(later.opaque.empty());
}

TEST(Recorder, ScriptEventsComeFirstInTheirFrameAndNothingAfterTheLastFramePlayed) {
    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(parseInputScript("0.5 axis Vertical 1\nf10 tap Jump\nf40 key C down\n", "t.input", script, errors));
    // The second argument is the frame rate used to turn script times into frames.
    viewer::InputRecorder rec(script, 60);
    // Frames between the two calls are skipped, and 30 is the last one played, so the script's key
    // at frame 40 must not be recorded.
    rec.frame(10, {DesktopInputChange::keyChange(DesktopInputChange::Kind::KeyDown, KeyCode::W)});
    rec.frame(30, {DesktopInputChange::axisChange("Mouse X", 0.7f),
                   DesktopInputChange::pointerChange(DesktopInputChange::Kind::TouchBegan, {5, 6}, 0)});
    InputScript out = rec.script();
    using K = InputEvent::Kind;
    // An exact count has to hold before the loop indexes all five events.
    ASSERT_EQ(out.events.size(), 5u);
    const struct {
        K kind;
        std::int64_t frame;
    } want[] = {{K::Tap, 10}, {K::KeyDown, 10}, {K::Axis, 30}, {K::Axis, 30}, {K::TouchBegan, 30}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(out.events[i].kind, want[i].kind) << i;
        EXPECT_EQ(out.events[i].frame, want[i].frame) << i;
    }
    EXPECT_EQ(out.events[2].name, "Vertical");  // "0.5" is frame 30, ahead of the desktop's
    EXPECT_EQ(out.events[3].name, "Mouse X");
    // Written and read back, the same events.
    InputScript back;
    ASSERT_TRUE(parseInputScript(formatInputScript(out), "back.input", back, errors));
    ASSERT_EQ(back.events.size(), out.events.size());
    for (std::size_t i = 0; i < back.events.size(); ++i) {
        EXPECT_EQ(back.events[i].kind, out.events[i].kind);
        // The frame is worked out at the same 60 frames a second, however the text gives the time.
        EXPECT_EQ(eventFrame(back.events[i], 60), out.events[i].frame);
        EXPECT_EQ(back.events[i].value, out.events[i].value);
    }
}

}  // namespace
