#pragma once
// Graphics settings and the screen's display modes, headless.
//
// Quality values are stored as given (the options menu cycles through 0..3 texture levels,
// 0/2/4/8 anti-aliasing samples, shadow quality 0 none / 1 hard / 2 hard and soft, vertical
// sync 0/1); they change nothing else in a headless run but are observable.
//
// The resolution list is configurable (level data or tests) and may hold the same size at
// several refresh rates, as real screens report. setFullScreenResolution() makes a size the
// current one and calls the resolution listeners (the runner hooks the UI's screen size to it);
// a size that is not positive is refused with an error line and changes nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Service.h"

namespace platform {

class Runtime;

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
    bool operator==(const Resolution&) const = default;
    PLATFORM_TYPE(Resolution) {
        FIELD(width);
        FIELD(height);
        FIELD(refreshRate);
    }
};

// What level data may set (the "graphics" section).
struct GraphicsConfig {
    std::vector<Resolution> resolutions;  // empty: keep the defaults
    Resolution current;                   // width 0: keep the current one
    PLATFORM_TYPE(GraphicsConfig) {
        FIELD(resolutions);
        FIELD(current);
    }
};

class Graphics : public Service {
public:
    explicit Graphics(Runtime& runtime);

    int textureLevel() const { return textureLevel_; }  // 0 best .. 3 lowest
    void setTextureLevel(int v) { textureLevel_ = v; }
    int antiAliasing() const { return antiAliasing_; }  // sample count
    void setAntiAliasing(int v) { antiAliasing_ = v; }
    int shadowQuality() const { return shadowQuality_; }  // 0 none, 1 hard, 2 hard and soft
    void setShadowQuality(int v) { shadowQuality_ = v; }
    int vSyncCount() const { return vSyncCount_; }
    void setVSyncCount(int v) { vSyncCount_ = v; }

    // Every mode the screen reports, in its order (duplicates by size at other refresh rates).
    const std::vector<Resolution>& resolutions() const { return resolutions_; }
    const Resolution& currentResolution() const { return current_; }
    bool fullScreen() const { return fullScreen_; }
    bool setFullScreenResolution(int width, int height);

private:
    friend struct GraphicsHost;  // reported modes and listeners (platform/settings/GraphicsHost.h)
    void applyConfig(const GraphicsConfig& config);
    Runtime& runtime_;
    int textureLevel_ = 0, antiAliasing_ = 0, shadowQuality_ = 2, vSyncCount_ = 0;
    std::vector<Resolution> resolutions_;
    Resolution current_{1920, 1080, 60};
    bool fullScreen_ = true;
    std::vector<std::function<void(int, int)>> listeners_;
};

}  // namespace platform
