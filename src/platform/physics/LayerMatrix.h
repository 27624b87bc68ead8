#pragma once
// The layer collision matrix: which layer pairs can touch (a project setting of the physics world).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Layers.h"
#include "platform/ProjectSettings.h"

namespace platform {

class LayerMatrix {
public:
    LayerMatrix();  // every pair collides
    bool collides(int a, int b) const;
    void set(int a, int b, bool collide);  // symmetric
    // The layers that collide with any of `layers`.
    LayerMask collidingWith(LayerMask layers) const;
    std::uint64_t version() const { return version_; }
    // Every pair collides except `pairs` (the project's separated layers, which the physics
    // service starts with). Names are looked up in `layers`; unknown names switch nothing off.
    static LayerMatrix separating(const LayerTable& layers, const std::vector<LayerPair>& pairs);

private:
    std::array<std::uint32_t, kLayerCount> rows_{};
    std::uint64_t version_ = 0;
};

}  // namespace platform
