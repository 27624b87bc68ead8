#pragma once
// Layer numbers 0..31 and their names. The table starts with the runtime's own names (0 Default,
// 2 IgnoreRays, 5 UI); the game names the rest through its project settings, and a level file
// may rename layers.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kLayerCount = 32;
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class LayerTable {
public:
    LayerTable();
    const std::string& name(int layer) const;
    void setName(int layer, std::string name);
    // The layer number for a name, or -1.
    int number(std::string_view name) const;
    // Mask with the bits of the named layers; unknown names add nothing.
    LayerMask mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, kLayerCount> names_;
};

inline constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u; }

}  // namespace platform
