/*
 * Keeps one 32-bit row per layer, where bit b of row a says whether that pair collides; writes go
 * to both rows, so lookups agree in either order.
 */
#include "platform/physics/LayerMatrix.h"

namespace platform {

LayerMatrix::LayerMatrix() { rows_.fill(0xFFFFFFFFu); }

bool LayerMatrix::collides(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (rows_[a] >> b) & 1u;
}

void LayerMatrix::set(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
    // Counted even when the pair already had this value, so a new version does not prove a change.
    ++version_;
}

LayerMask LayerMatrix::collidingWith(LayerMask layers) const {
    LayerMask m = 0;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers & (1u << i)) m |= rows_[i];
    return m;
}

LayerMatrix LayerMatrix::separating(const LayerTable& layers, const std::vector<LayerPair>& pairs) {
    LayerMatrix m;
    for (const auto& p : pairs) m.set(layers.number(p.a), layers.number(p.b), false);
    return m;
}

}  // namespace platform
