#include "platform/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Renderer.h"

namespace platform {

Camera* Camera::main(Runtime& runtime) {
    SceneObject* o = runtime.mainCamera();
    return o ? o->getComponent<Camera>() : nullptr;
}

MaterialInstance& Renderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

void Renderer::onCreate() {
    if (sharedMaterials.empty()) return;
    materials.clear();
    for (const auto& m : sharedMaterials) {
        MaterialInstance inst;
        if (m) {
            inst.shader = m->shader;
            inst.color = m->color;
        }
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
    ++drawn_;
    shapes_.push_back(s);
    if (shapes_.size() > kMaxShapes) shapes_.pop_front();
}

}  // namespace platform
