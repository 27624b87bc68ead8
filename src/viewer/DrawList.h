#pragma once
// What one frame of the world draws, built on the CPU from the runtime's records: lit
// triangles (opaque and blended) and unlit lines, all in world space.
#include <vector>

#include "platform/Math.h"

namespace viewer {

struct DrawVertex {
    platform::Vec3 position;
    platform::Vec3 normal;  // zero: not lit
    platform::Color color;
};

class DrawList {
public:
    std::vector<DrawVertex> opaque;       // triangles, three vertices each
    std::vector<DrawVertex> transparent;  // triangles with alpha < 1, drawn blended after
    std::vector<DrawVertex> lines;        // two vertices each

    void clear();
    // One flat-shaded triangle; its normal follows the winding (v1 - v0) x (v2 - v0).
    void triangle(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Color color);
    // An unlit triangle (overlays such as the navigation mesh).
    void flatTriangle(platform::Vec3 a, platform::Vec3 b, platform::Vec3 c, platform::Color color);
    void line(platform::Vec3 a, platform::Vec3 b, platform::Color color);
    // A box from its eight corners: the order is (x, y, z) bits, bit 0 = +x, 1 = +y, 2 = +z.
    void box(const platform::Vec3 (&corners)[8], platform::Color color);
    void wireBox(const platform::Vec3 (&corners)[8], platform::Color color);
    // A circle of `segments` lines around `axis`.
    void wireCircle(platform::Vec3 centre, platform::Vec3 axis, float radius, platform::Color color, int segments = 24);
    void wireSphere(platform::Vec3 centre, float radius, platform::Color color);
};

// Transforms a shape's local points; `local` to world.
struct ShapeFrame {
    platform::Vec3 origin, x, y, z;  // world origin and the three (scaled) axes
    platform::Vec3 at(platform::Vec3 p) const { return origin + x * p.x + y * p.y + z * p.z; }
};

// A sphere (the y axis along `frame.y`) or a capsule: two hemispheres `halfLength` apart along
// frame.y, joined by a cylinder. Solid or as three wire rings per end.
void capsule(DrawList& out, const ShapeFrame& frame, float radius, float halfLength, platform::Color color, bool wire);

}  // namespace viewer
