/*
 * Turns screen points into world rays, gives each renderer its own copies of its materials, and
 * records debug shapes. Camera::main finds the camera whose pose and lens settings
 * screenPointToRay then reads. Renderer::onCreate fills the list that material() hands out from,
 * and both draw calls stamp the time and pass through DebugLines::add.
 */
#include <cmath>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Renderer.h"

namespace platform {

Camera* Camera::main(const World& world) {
    SceneObject* o = world.mainCamera();
    return o ? o->getComponent<Camera>() : nullptr;
}

Camera::Ray Camera::screenPointToRay(Vec2 screen, float screenWidth, float screenHeight) const {
    // A zero or negative size becomes 1, which keeps the divisions below finite.
    float w = screenWidth > 0 ? screenWidth : 1.0f, h = screenHeight > 0 ? screenHeight : 1.0f;
    float nx = 2.0f * screen.x / w - 1.0f, ny = 2.0f * screen.y / h - 1.0f;
    float aspect = w / h;
    const SceneObject& o = object();
    if (orthographic) {
        // Size 5 on a 16:9 screen puts the right edge at local x = 8.89; every ray shares the
        // forward direction and only the origin moves.
        Vec3 local{nx * orthographicSize * aspect, ny * orthographicSize, nearClip};
        return {o.position() + o.rotation() * local, o.forward()};
    }
    float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // At 60 degrees on 1920 x 1080, t is 0.577, so pixel (1920, 540) gives nx = 1, ny = 0 and a
    // direction of (1.026, 0, 1) before rotation.
    Vec3 dir{nx * t * aspect, ny * t, 1.0f};
    return {o.position(), (o.rotation() * dir).normalized()};
}

MaterialInstance& Renderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void Renderer::onCreate() {
    // Without shared materials the existing instances stay, including any set on the renderer
    // itself.
    if (sharedMaterials.empty()) return;
    materials.clear();
    for (const auto& m : sharedMaterials) {
        MaterialInstance inst;
        if (m) {
            inst.shader = m->shader;
            inst.color = m->color;
        }
        // A null reference still adds a default instance, so indices match sharedMaterials.
        materials.push_back(inst);
    }
}

void DebugLines::drawLine(Vec3 from, Vec3 to, Color color) {
    add({DebugShape::Kind::Line, from, to, 0.0f, color, runtime_.time().now()});
}

void DebugLines::drawWireSphere(Vec3 centre, float radius, Color color) {
    add({DebugShape::Kind::WireSphere, centre, centre, radius, color, runtime_.time().now()});
}

void DebugLines::add(DebugShape s) {
    // Counts shapes that are dropped later too, so drawn_ can exceed shapes_.size().
    ++drawn_;
    shapes_.push_back(s);
    if (shapes_.size() > kMaxShapes) shapes_.pop_front();
}

}  // namespace platform
