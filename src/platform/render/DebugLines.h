#pragma once
// Debug drawing (paths, sight lines, wire spheres): recorded for tests and tools, no effect on
// play. Only the most recent kMaxShapes shapes are kept so a long run cannot grow without bound.
#include <cstddef>
#include <deque>

#include "platform/Math.h"
#include "platform/Service.h"

namespace platform {

class Runtime;

struct DebugShape {
    enum class Kind { Line, WireSphere } kind = Kind::Line;
    Vec3 from, to;  // a sphere: centre in `from`
    float radius = 0.0f;
    Color color = Color::white();
    double time = 0.0;  // scaled time when drawn
};

class DebugLines : public Service {
public:
    static constexpr std::size_t kMaxShapes = 4096;
    explicit DebugLines(Runtime& runtime) : runtime_(runtime) {}
    void drawLine(Vec3 from, Vec3 to, Color color = Color::white());
    void drawWireSphere(Vec3 centre, float radius, Color color = Color::white());
    const std::deque<DebugShape>& shapes() const { return shapes_; }
    std::size_t drawnCount() const { return drawn_; }  // every shape ever drawn
    void clear() { shapes_.clear(); }

private:
    Runtime& runtime_;
    std::deque<DebugShape> shapes_;
    std::size_t drawn_ = 0;
    void add(DebugShape s);
};

}  // namespace platform
