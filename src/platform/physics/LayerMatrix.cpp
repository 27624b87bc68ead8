#include "platform/physics/LayerMatrix.h"

#include <string_view>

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
    ++version_;
}

LayerMask LayerMatrix::collidingWith(LayerMask layers) const {
    LayerMask m = 0;
    for (int i = 0; i < kLayerCount; ++i)
        if (layers & (1u << i)) m |= rows_[i];
    return m;
}

LayerMatrix LayerMatrix::defaults(const LayerTable& layers) {
    LayerMatrix m;
    auto off = [&](std::string_view a, std::string_view b) { m.set(layers.number(a), layers.number(b), false); };
    const std::string_view zombieSensor = "ZombieSensor", shooterSensor = "ShooterAISensor",
                           awareness = "PlayerAwareness", emitter = "AwarenessTrigger";
    for (auto target : {"Arrival", "Destination", "Food"}) off(zombieSensor, target);
    for (auto target : {"Arrival", "Destination"}) off(shooterSensor, target);
    for (auto target : {"Arrival", "ZombieSensor", "PlayerAwareness", "AwarenessTrigger", "ShooterAISensor"})
        off("Projectile", target);
    off(zombieSensor, zombieSensor);
    off(zombieSensor, shooterSensor);
    off(shooterSensor, shooterSensor);
    off(awareness, awareness);
    off(emitter, emitter);
    off(zombieSensor, "Zombie");
    return m;
}

}  // namespace platform
