/*
 * Draws one frame in a fixed order: choose the camera matrix, fill the world's DrawList, draw it
 * over the whole target, draw the same list again for the minimap, then run one ImGui frame with
 * the HUD and the caller's panel. The list is a member, so it can still be read after draw
 * returns. paintHud turns laid-out HUD items into ImGui rectangles and texts, in the order given.
 */
#include "viewer/FrameDrawer.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "platform/Runtime.h"
#include "platform/render/Camera.h"

namespace viewer {

namespace {

ImU32 toImColor(platform::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

void paintHud(const std::vector<HudItem>& items, ImDrawList* dl) {
    ImFont* font = ImGui::GetFont();
    for (const HudItem& it : items) {
        if (it.kind == HudItem::Kind::Rect) {
            dl->AddRectFilled({it.x0, it.y0}, {it.x1, it.y1}, toImColor(it.color));
            continue;
        }
        float size = std::max(6.0f, it.fontSize);
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, it.text.c_str());
        // Centred on the item's rectangle; a text wider than it sticks out equally on both sides,
        // as nothing clips it here.
        ImVec2 at{(it.x0 + it.x1 - extent.x) * 0.5f, (it.y0 + it.y1 - extent.y) * 0.5f};
        dl->AddText(font, size, at, toImColor(it.color), it.text.c_str());
    }
}

void FrameDrawer::draw(platform::Runtime& runtime, const platform::StaticGeometry& geometry, const ViewState& view,
                       const HudTarget& hud, int width, int height, const std::function<void()>& panel) {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const platform::Camera* cam = view.freeFly ? nullptr : platform::Camera::main(runtime.world());
    // Without a main camera the view is the free camera's.
    const Mat4 vp = cam ? cameraMatrix(*cam, aspect) : view.freeCamera.matrix(aspect);
    buildWorld(runtime, geometry, view.overlays, cam ? &cam->object() : nullptr, world_);
    gl_.draw(world_, vp, 0, 0, width, height);
    if (const platform::Camera* mini = minimapCamera(runtime)) {
        // A square a quarter of the height, at least 64 pixels: a height of 720 gives 180. GL
        // counts y from the bottom, so y = 720 - 180 - 12 = 528 puts it at the top.
        const int side = std::max(64, height / 4), margin = 12;
        gl_.draw(world_, cameraMatrix(*mini, 1.0f), width - side - margin, height - side - margin, side, side,
                 {0.1f, 0.1f, 0.12f, 1.0f});
    }
    gl_.finishViewport(width, height);

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // The background list lies beneath ImGui's windows, so the panel covers the HUD.
    if (view.hud) paintHud(collectHud(runtime, hud), ImGui::GetBackgroundDrawList());
    if (panel) panel();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace viewer
