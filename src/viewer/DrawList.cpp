/*
 * Builds world-space vertex lists on the CPU: primitives append to one of three vectors, chosen by
 * kind and, for triangles, by alpha. Everything ends in triangle, flatTriangle or line; the boxes,
 * circles, spheres and capsules are loops that work out points and call these. The lists grow
 * until clear is called, so a caller that reuses a DrawList clears it before filling it again. The
 * free function capsule computes its points in the shape's local space and takes them to world
 * space through a ShapeFrame.
 */
#include "viewer/DrawList.h"

#include <cmath>

namespace viewer {

using platform::Color;
using platform::Vec3;

// Clearing a vector keeps its capacity, so refilling the lists each frame seldom has to allocate.
void DrawList::clear() {
    opaque.clear();
    transparent.clear();
    lines.clear();
}

// The normal is computed once and stored on all three vertices, which makes the shading flat. For
// a = (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1); swapping b and c turns it round.
void DrawList::triangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    Vec3 n = platform::cross(b - a, c - a);
    float len = n.length();
    // A degenerate triangle still draws, lit from the front.
    n = len > 0 ? n * (1.0f / len) : Vec3::up();
    // All three vertices go to the same list, so each triangle list stays a multiple of three
    // long. Alpha 1.0 counts as opaque, 0.99 as transparent.
    auto& list = color.a < 1.0f ? transparent : opaque;
    list.push_back({a, n, color});
    list.push_back({b, n, color});
    list.push_back({c, n, color});
}

// The empty normal is the mark for unlit: the vertex shader leaves the colour at full strength
// when the normal has no length.
void DrawList::flatTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
    auto& list = color.a < 1.0f ? transparent : opaque;
    list.push_back({a, {}, color});
    list.push_back({b, {}, color});
    list.push_back({c, {}, color});
}

void DrawList::line(Vec3 a, Vec3 b, Color color) {
    lines.push_back({a, {}, color});
    lines.push_back({b, {}, color});
}

namespace {
// The six faces by corner index, wound outwards.
constexpr int kFaces[6][4] = {
    {1, 3, 7, 5},  // +x
    {0, 4, 6, 2},  // -x
    {2, 6, 7, 3},  // +y
    {0, 1, 5, 4},  // -y
    {4, 5, 7, 6},  // +z
    {0, 2, 3, 1},  // -z
};
// Each pair differs in exactly one index bit: the first four edges run along x (difference 1), the
// next four along y (2), the last four along z (4).
constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                               {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
}  // namespace

// Each face is split along the diagonal between its first and third corners: +x (1, 3, 7, 5) gives
// triangles 1-3-7 and 1-7-5, which keep the face's winding. A box adds 36 vertices.
void DrawList::box(const Vec3 (&c)[8], Color color) {
    for (const auto& f : kFaces) {
        // The runtime's world is left-handed: (v1 - v0) x (v2 - v0) of a face seen from outside
        // in clockwise order points outwards.
        triangle(c[f[0]], c[f[1]], c[f[2]], color);
        triangle(c[f[0]], c[f[2]], c[f[3]], color);
    }
}

void DrawList::wireBox(const Vec3 (&c)[8], Color color) {
    for (const auto& e : kEdges) line(c[e[0]], c[e[1]], color);
}

// Walks round the circle, joining each point to the one before; the last step reaches a full turn
// and closes the loop. The default 24 segments make steps of 15 degrees, and a count of zero draws
// nothing.
void DrawList::wireCircle(Vec3 centre, Vec3 axis, float radius, Color color, int segments) {
    Vec3 a = axis.normalized();
    // The helper vector must not be parallel to the axis, or the cross product would vanish. Up
    // serves until |a.y| reaches 0.9, about 26 degrees from vertical, then right takes over.
    Vec3 u = std::fabs(a.y) < 0.9f ? platform::cross(a, Vec3::up()).normalized()
                                   : platform::cross(a, Vec3::right()).normalized();
    Vec3 v = platform::cross(a, u);
    Vec3 prev = centre + u * radius;
    for (int i = 1; i <= segments; ++i) {
        float t = 2.0f * platform::kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 p = centre + (u * std::cos(t) + v * std::sin(t)) * radius;
        line(prev, p, color);
        prev = p;
    }
}

void DrawList::wireSphere(Vec3 centre, float radius, Color color) {
    wireCircle(centre, Vec3::up(), radius, color);
    wireCircle(centre, Vec3::right(), radius, color);
    wireCircle(centre, Vec3::forward(), radius, color);
}

// The solid form is a grid of 8 strips by 16 segments plus the cylinder. With halfLength 0 the two
// halves meet in a sphere, and the cylinder's triangles are still added but have no area.
void capsule(DrawList& out, const ShapeFrame& f, float radius, float halfLength, Color color, bool wire) {
    constexpr int kRings = 8, kSegments = 16;
    // Rings from the bottom pole to the top pole; the upper hemisphere is shifted up by
    // halfLength and the lower one down, which leaves the cylinder between them.
    auto point = [&](int ring, int seg) {
        // phi runs from -90 degrees at ring 0 to +90 at ring 8, so ring 4 is the equator and ring
        // 6 lies at 45 degrees.
        float phi = platform::kPi * static_cast<float>(ring) / static_cast<float>(kRings) - platform::kPi * 0.5f;
        float theta = 2.0f * platform::kPi * static_cast<float>(seg) / static_cast<float>(kSegments);
        float shift = ring * 2 >= kRings ? halfLength : -halfLength;
        if (ring * 2 == kRings) shift = 0;  // the equator is drawn at both ends below
        Vec3 local{std::cos(phi) * std::cos(theta) * radius, std::sin(phi) * radius + shift,
                   std::cos(phi) * std::sin(theta) * radius};
        return f.at(local);
    };
    if (wire) {
        // wireCircle works in world space, so the frame's scale has to be put into the radius by
        // hand. Each circle takes the length of one axis and stays round even when the axes are
        // scaled unevenly.
        for (float end : {-halfLength, halfLength}) {
            Vec3 c = f.at({0, end, 0});
            out.wireCircle(c, f.y, radius * f.x.length(), color);
            out.wireCircle(c, f.x, radius * f.y.length(), color);
            out.wireCircle(c, f.z, radius * f.y.length(), color);
        }
        for (int s = 0; s < 4; ++s) {
            float t = platform::kPi * 0.5f * static_cast<float>(s);
            Vec3 side{std::cos(t) * radius, 0, std::sin(t) * radius};
            out.line(f.at(side + Vec3{0, -halfLength, 0}), f.at(side + Vec3{0, halfLength, 0}), color);
        }
        return;
    }
    // point leaves the equator unshifted because it belongs to both halves; the caller says which
    // end it wants. Adding f.y times halfLength in world space equals a local shift along y, as
    // f.at scales y by the same axis.
    auto ringPoint = [&](int ring, int seg, bool upper) {
        Vec3 p = point(ring, seg);
        if (ring * 2 == kRings) p = p + f.y * (upper ? halfLength : -halfLength);
        return p;
    };
    for (int r = 0; r < kRings; ++r) {
        // Strip r joins rings r and r + 1, so strips 0 to 3 form the lower cap and 4 to 7 the
        // upper. Ring 4 is the lower equator for strip 3 and the upper one for strip 4.
        bool upper = r * 2 >= kRings;
        for (int s = 0; s < kSegments; ++s) {
            Vec3 a = ringPoint(r, s, upper), b = ringPoint(r, s + 1, upper);
            Vec3 c = ringPoint(r + 1, s + 1, upper), d = ringPoint(r + 1, s, upper);
            // Wound outwards: at segment 0 the edge a to d climbs along +y and d to c heads
            // towards +z, and y cross z is +x, away from the axis. At the poles one ring shrinks
            // to a point, so one triangle of each pair has next to no area.
            out.triangle(a, d, c, color);
            out.triangle(a, c, b, color);
        }
    }
    // The cylinder between the two equators.
    for (int s = 0; s < kSegments; ++s) {
        Vec3 a = ringPoint(kRings / 2, s, false), b = ringPoint(kRings / 2, s + 1, false);
        Vec3 c = ringPoint(kRings / 2, s + 1, true), d = ringPoint(kRings / 2, s, true);
        out.triangle(a, d, c, color);
        out.triangle(a, c, b, color);
    }
}

}  // namespace viewer
