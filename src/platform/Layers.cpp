/*
 * Maps layer numbers to names and back, and builds bit masks from names. Numbers out of range read
 * as an empty name and are ignored on writing.
 */
#include "platform/Layers.h"

namespace platform {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[2] = "IgnoreRays";
    names_[5] = "UI";
}

const std::string& LayerTable::name(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? names_[layer] : none;
}

void LayerTable::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) names_[layer] = std::move(name);
}

int LayerTable::number(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

LayerMask LayerTable::mask(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    // An unknown name gives -1, which layerBit turns into 0.
    for (auto n : names) m |= layerBit(number(n));
    return m;
}

}  // namespace platform
