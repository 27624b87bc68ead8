#pragma once
// One drawn frame: the world from the chosen camera (the main camera, or the free-fly one), the
// minimap's orthographic view in the top-right corner once the scene has one, the HUD over it,
// then whatever panel the caller adds, all inside one Dear ImGui frame. Reads only.
#include <functional>

#include "platform/StaticGeometry.h"
#include "viewer/DrawList.h"
#include "viewer/GlDraw.h"
#include "viewer/HudDraw.h"
#include "viewer/ViewCamera.h"
#include "viewer/WorldDraw.h"

struct ImDrawList;

namespace platform {
class Runtime;
}

namespace viewer {

struct ViewState {
    Overlays overlays;
    bool freeFly = false;
    FreeFlyCamera freeCamera;
    bool hud = true;
};

class FrameDrawer {
public:
    FrameDrawer() = default;  // needs a current GL context and an ImGui context

    // Into the current framebuffer of width x height pixels.
    void draw(platform::Runtime& runtime, const platform::StaticGeometry& geometry, const ViewState& view,
              const HudTarget& hud, int width, int height, const std::function<void()>& panel = {});
    const DrawList& lastWorld() const { return world_; }

private:
    GlDraw gl_;
    DrawList world_;
};

// The HUD items onto an ImGui draw list (Dear ImGui's font, scaled per text).
void paintHud(const std::vector<HudItem>& items, ImDrawList* drawList);

}  // namespace viewer
