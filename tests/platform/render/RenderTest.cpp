/*
 * Covers the render side as plain data: choosing the main camera, turning screen points into rays,
 * giving each renderer its own material copies, and recording debug shapes. Nothing is drawn; each
 * test makes a runtime, adds the component or service and reads the results back.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

TEST(Cameras, MainIsTheFirstActiveTaggedCamera) {
    Runtime runtime;
    EXPECT_EQ(Camera::main(runtime.world()), nullptr);
    SceneObject& off = runtime.createObject("Old");
    off.setTag("MainCamera");
    off.addComponent<Camera>();
    // The older camera has the tag too, but its object is inactive, so the search has to go past
    // it to the second one.
    off.setActive(false);
    SceneObject& on = runtime.createObject("Player Camera");
    on.setTag("MainCamera");
    auto& cam = on.addComponent<Camera>();
    cam.fieldOfView = 45.0f;
    ASSERT_EQ(Camera::main(runtime.world()), &cam);
    EXPECT_FLOAT_EQ(Camera::main(runtime.world())->fieldOfView, 45.0f);
}

TEST(Cameras, ScreenPointToRay) {
    Runtime runtime;
    SceneObject& o = runtime.createObject("Cam");
    o.setPosition({0, 2, 0});
    o.setEulerAngles({0, 90, 0});  // looking along +x
    auto& cam = o.addComponent<Camera>();
    cam.fieldOfView = 90.0f;
    Camera::Ray centre = cam.screenPointToRay({960, 540}, 1920, 1080);
    EXPECT_EQ(centre.origin, Vec3(0, 2, 0));
    EXPECT_EQ(centre.direction, Vec3(1, 0, 0));
    // Top edge of a 90-degree view: 45 degrees up.
    Camera::Ray top = cam.screenPointToRay({960, 1080}, 1920, 1080);
    // Screen y grows upwards: 1080 is the top edge and 0 the bottom. The field of view is measured
    // vertically, so the edge lies at half of 90 degrees.
    EXPECT_NEAR(angle(top.direction, Vec3(1, 0, 0)), 45.0f, 1e-3f);
    EXPECT_GT(top.direction.y, 0.0f);
    cam.orthographic = true;
    cam.orthographicSize = 10.0f;
    Camera::Ray edge = cam.screenPointToRay({960, 0}, 1920, 1080);
    EXPECT_EQ(edge.direction, Vec3(1, 0, 0));
    // An orthographic camera moves the origin of the ray and keeps its direction. The size is half
    // the view's height: the bottom edge is 10 below the camera at y = 2, so at -8.
    EXPECT_NEAR(edge.origin.y, 2.0f - 10.0f, 1e-4f);
}

TEST(Renderers, MaterialInstancesAreCopiesOfTheSharedAsset) {
    Runtime runtime;
    auto skin = std::make_shared<Material>();
    skin->name = "Skin";
    skin->shader = "Legacy/Diffuse";
    skin->color = Color(0.5f, 0.4f, 0.3f, 1.0f);
    SceneObject& a = runtime.createObject("A");
    // The object is inactive while the shared list is filled, so the list is complete when
    // activation comes and the instances are read.
    a.setActive(false);
    auto& ra = a.addComponent<Renderer>();
    ra.sharedMaterials = {skin, skin};
    a.setActive(true);
    SceneObject& b = runtime.createObject("B");
    b.setActive(false);
    auto& rb = b.addComponent<Renderer>();
    rb.sharedMaterials = {skin};
    b.setActive(true);

    ASSERT_EQ(ra.materials.size(), 2u);
    EXPECT_EQ(ra.material().shader, "Legacy/Diffuse");
    ra.material().shader = "Fade";
    ra.material().color.a = 0.25f;
    EXPECT_EQ(rb.material().shader, "Legacy/Diffuse") << "another renderer keeps its own instance";
    EXPECT_EQ(skin->shader, "Legacy/Diffuse") << "the shared asset is untouched";
    // Both slots were made from the same shared material, yet fading slot 0 leaves slot 1 opaque:
    // there is one copy per slot, not one per distinct material.
    EXPECT_FLOAT_EQ(ra.materials[1].color.a, 1.0f);

    // Without shared materials a renderer has one default instance.
    auto& plain = runtime.createObject("Marker").addComponent<Renderer>();
    EXPECT_EQ(plain.material().shader, "Standard");
    EXPECT_EQ(plain.materials.size(), 1u);
}

TEST(Debug, ShapesAreRecordedAndBounded) {
    Runtime runtime;
    DebugLines& debug = runtime.install<DebugLines>(runtime);
    debug.drawLine({0, 0, 0}, {1, 0, 0}, Color::red());
    debug.drawWireSphere({0, 1, 0}, 2.0f);
    ASSERT_EQ(debug.shapes().size(), 2u);
    EXPECT_EQ(debug.shapes()[0].to, Vec3(1, 0, 0));
    EXPECT_EQ(debug.shapes()[1].kind, DebugShape::Kind::WireSphere);
    EXPECT_FLOAT_EQ(debug.shapes()[1].radius, 2.0f);
    for (std::size_t i = 0; i < DebugLines::kMaxShapes + 10; ++i) debug.drawLine({}, {0, 0, static_cast<float>(i)});
    EXPECT_EQ(debug.shapes().size(), DebugLines::kMaxShapes);
    // Two shapes came before the loop, so the total is 2 + kMaxShapes + 10. The count goes on past
    // the limit, while the 12 oldest shapes drop out of the list.
    EXPECT_EQ(debug.drawnCount(), DebugLines::kMaxShapes + 12);
    EXPECT_EQ(debug.shapes().back().to.z, static_cast<float>(DebugLines::kMaxShapes + 9)) << "the newest are kept";
}

}  // namespace
