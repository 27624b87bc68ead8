/*
 * Keeps the graphics settings and the list of display modes, and applies resolution changes. Both
 * callers and level data go through setFullScreenResolution, which checks the size, stores it and
 * then tells the listeners.
 */
#include "platform/settings/Graphics.h"

#include "platform/Runtime.h"

namespace platform {

Graphics::Graphics(Runtime& runtime)
    : runtime_(runtime), resolutions_{{1280, 720, 60}, {1600, 900, 60}, {1920, 1080, 30}, {1920, 1080, 60}} {}

bool Graphics::setFullScreenResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        runtime_.log().error("Graphics: refused resolution " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    // Keep the refresh rate of a matching mode when the screen has one.
    int refresh = current_.refreshRate;
    // The last match wins: 1920 x 1080 is listed at 30 and 60, so it gets 60.
    for (const auto& r : resolutions_)
        if (r.width == width && r.height == height) refresh = r.refreshRate;
    current_ = {width, height, refresh};
    fullScreen_ = true;
    for (auto& f : listeners_) f(width, height);
    return true;
}

void Graphics::applyConfig(const GraphicsConfig& config) {
    // The list is replaced first so the refresh rate below comes from the new modes.
    if (!config.resolutions.empty()) resolutions_ = config.resolutions;
    if (config.current.width != 0 || config.current.height != 0)
        setFullScreenResolution(config.current.width, config.current.height);
}

}  // namespace platform
