#pragma once
// The layer collision matrix: which layer pairs can touch (a project setting of the physics world).
#include <array>
#include <cstdint>

#include "platform/Layers.h"

namespace platform {

class LayerMatrix {
public:
    LayerMatrix();  // every pair collides
    bool collides(int a, int b) const;
    void set(int a, int b, bool collide);  // symmetric
    // The layers that collide with any of `layers`.
    LayerMask collidingWith(LayerMask layers) const;
    std::uint64_t version() const { return version_; }
    // Everything collides except: the zombie sensor with arrival points, destinations and food;
    // the combatant sensor with arrival points and destinations; projectiles with every sensor
    // and awareness volume; and sensors with each other (other than the zombie and combatant
    // sensors with the player's awareness sphere) and the zombie sensor with zombie bodies,
    // which nothing needs and which would make crowds cost O(n^2) pairs. Layers are looked up by
    // name in `layers`, so a level that renames them keeps the rules.
    static LayerMatrix defaults(const LayerTable& layers);

private:
    std::array<std::uint32_t, kLayerCount> rows_{};
    std::uint64_t version_ = 0;
};

}  // namespace platform
