/*
 * Appends boxes and meshes to shared vertex and index lists, recording each call as a piece and
 * each box also as a box.
 */
#include "platform/StaticGeometry.h"

namespace platform {

void StaticGeometry::addBox(Vec3 center, Vec3 h, Quat rotation, int layer) {
    const int base = static_cast<int>(vertices.size());
    // triangleCount() is derived from indices, so it gives the first new triangle only while none
    // of this box's indices have been added.
    boxes.push_back({center, h, rotation, layer, triangleCount()});
    pieces.push_back({{}, {}, layer, triangleCount(), 12});
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(center + rotation * local);
    }
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Each face's normal points outwards.
    static constexpr int faces[12][3] = {
        {2, 6, 7}, {2, 7, 3},  // +y (top)
        {0, 1, 5}, {0, 5, 4},  // -y
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 4, 6}, {0, 6, 2},  // -x
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 2, 3}, {0, 3, 1},  // -z
    };
    // Corner order sets the normal: for {2, 6, 7} the edges run along +z and then +x +z, and their
    // cross product points to +y.
    for (const auto& f : faces) {
        for (int k : f) indices.push_back(base + k);
        triangleLayers.push_back(layer);
    }
}

void StaticGeometry::addMesh(const std::vector<Vec3>& meshVertices, const std::vector<int>& meshIndices, int layer) {
    const int base = static_cast<int>(vertices.size());
    pieces.push_back({{}, {}, layer, triangleCount(), meshIndices.size() / 3});
    vertices.insert(vertices.end(), meshVertices.begin(), meshVertices.end());
    // One or two leftover indices are dropped, matching the rounded-down count in the piece: 7
    // indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < meshIndices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) indices.push_back(base + meshIndices[i + k]);
        triangleLayers.push_back(layer);
    }
}

}  // namespace platform
