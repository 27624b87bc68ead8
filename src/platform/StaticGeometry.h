#pragma once
// The level's static geometry as one triangle soup: physics builds its static world from it and
// navigation bakes its mesh from it. A triangle's (v1 - v0) x (v2 - v0) points out of its solid
// side (up for floors), which is what decides walkability.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

struct StaticGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;         // three per triangle
    std::vector<int> triangleLayers;  // one per triangle
    // The boxes among the triangles (12 each from firstTriangle): physics collides with them as
    // boxes, which is far cheaper for sweeps than their triangles.
    struct Box {
        Vec3 center, halfExtents;
        Quat rotation;
        int layer = 0;
        std::size_t firstTriangle = 0;
    };
    std::vector<Box> boxes;
    // Every addBox or addMesh call is one piece; the level loader names and tags them (the
    // physics service can give each piece a stand-in scene object).
    struct Piece {
        std::string name, tag;
        int layer = 0;
        std::size_t firstTriangle = 0, triangleCount = 0;
    };
    std::vector<Piece> pieces;

    // A box given by its centre, half extents and rotation: 12 triangles facing outwards.
    void addBox(Vec3 center, Vec3 halfExtents, Quat rotation, int layer = 0);
    void addMesh(const std::vector<Vec3>& meshVertices, const std::vector<int>& meshIndices, int layer = 0);
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
};

}  // namespace platform
