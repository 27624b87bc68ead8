#pragma once
// The host's side of the Graphics service: the display modes the screen (or level data) reports,
// and who hears of a resolution change (the program hooks the UI's screen size to it). Game code
// reads the modes and changes the settings and the resolution through Graphics.
#include <functional>
#include <utility>
#include <vector>

#include "platform/settings/Graphics.h"

namespace platform {

struct GraphicsHost {
    static void setResolutions(Graphics& g, std::vector<Resolution> list) { g.resolutions_ = std::move(list); }
    // Level data: a non-empty mode list replaces the reported one; a current size is applied.
    static void applyConfig(Graphics& g, const GraphicsConfig& config) { g.applyConfig(config); }
    static void addResolutionListener(Graphics& g, std::function<void(int width, int height)> f) {
        g.listeners_.push_back(std::move(f));
    }
};

}  // namespace platform
