/*
 * Fills one DrawList from a read-only Runtime and the level's geometry. buildWorld empties the
 * list and runs four passes over it; each pass only appends, so one called on its own adds to
 * whatever the list already holds. The static geometry is drawn whatever the overlay flags say,
 * while the other passes check their flags first. Collider drawing brings its shapes into world
 * space through the object's transformPoint, and the navigation and debug passes use the positions
 * their services report as they are. A missing navigation or debug service simply leaves its
 * overlay out.
 */
#include "viewer/WorldDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Colliders.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Renderer.h"

namespace viewer {

using platform::Color;
using platform::SceneObject;
using platform::Vec3;

// Clears the six switches only: debugShapeSeconds keeps its default, and the static geometry still
// appears because it has no switch.
Overlays Overlays::none() {
    Overlays o;
    o.colliders = o.triggers = o.navMesh = o.agentPaths = o.debugShapes = o.offMeshLinks = false;
    return o;
}

void addStaticGeometry(const platform::StaticGeometry& g, DrawList& out) {
    const auto n = static_cast<int>(g.vertices.size());
    // Testing i + 2 rather than size() - 2 keeps the unsigned arithmetic from wrapping on an empty
    // list. It also drops an incomplete last triple: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
        int a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
        // Checked while the indices are still signed, since a negative one would become a huge
        // value in the casts below. A bad index costs only its own triangle.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        out.triangle(g.vertices[static_cast<std::size_t>(a)], g.vertices[static_cast<std::size_t>(b)],
                     g.vertices[static_cast<std::size_t>(c)], kGeometryColor);
    }
}

namespace {

// Each axis is the difference of two transformed points, so it carries the rotation and scale that
// transformPoint applies and need not have unit length.
ShapeFrame frameOf(const SceneObject& o, Vec3 centre) {
    Vec3 origin = o.transformPoint(centre);
    return {origin, o.transformPoint(centre + Vec3::right()) - origin, o.transformPoint(centre + Vec3::up()) - origin,
            o.transformPoint(centre + Vec3::forward()) - origin};
}

// A capsule's frame with its axis (0 x, 1 y, 2 z) as the frame's y.
ShapeFrame alongAxis(ShapeFrame f, int direction) {
    // Each case swaps y with the wanted axis and leaves the origin alone. A direction other than 0
    // or 2 counts as y.
    if (direction == 0) return {f.origin, f.y, f.x, f.z};
    if (direction == 2) return {f.origin, f.x, f.z, f.y};
    return f;
}

Color colorOf(const SceneObject& o) {
    // The renderer's first material, without creating one (drawing never writes).
    if (auto* r = o.getComponent<platform::Renderer>(); r && !r->materials.empty()) return r->materials.front().color;
    // Light grey for an object with no renderer or with an empty material list.
    return {0.75f, 0.75f, 0.78f, 1.0f};
}

// Picks the shape by the collider's concrete type; a type that matches no branch adds nothing. The
// local centre is applied in every branch but the mesh one, which transforms its vertices
// directly.
void addCollider(const platform::Collider& c, Color color, bool wire, DrawList& out) {
    const SceneObject& o = c.object();
    if (auto* b = dynamic_cast<const platform::BoxCollider*>(&c)) {
        Vec3 corners[8];
        // Bits 0, 1 and 2 of i choose the sign on x, y and z, so i = 5 is the corner at +x, -y,
        // +z. The box calls below receive the corners in this order.
        for (int i = 0; i < 8; ++i) {
            Vec3 local{(i & 1 ? 0.5f : -0.5f) * b->size.x, (i & 2 ? 0.5f : -0.5f) * b->size.y,
                       (i & 4 ? 0.5f : -0.5f) * b->size.z};
            corners[i] = o.transformPoint(c.center + local);
        }
        if (wire)
            out.wireBox(corners, color);
        else
            out.box(corners, color);
    } else if (auto* s = dynamic_cast<const platform::SphereCollider*>(&c)) {
        // A sphere is a capsule whose straight part has length 0.
        capsule(out, frameOf(o, c.center), s->radius, 0.0f, color, wire);
    } else if (auto* k = dynamic_cast<const platform::CapsuleCollider*>(&c)) {
        // The height includes both round ends, so half is what remains of the straight part on
        // each side of the centre: height 2 and radius 0.5 give 0.5. A height below twice the
        // radius is clamped to 0 and draws as a sphere.
        float half = std::max(0.0f, k->height * 0.5f - k->radius);
        capsule(out, alongAxis(frameOf(o, c.center), k->direction), k->radius, half, color, wire);
    } else if (auto* p = dynamic_cast<const platform::CharacterCapsule*>(&c)) {
        // Same measure as above, but with no direction to apply: the axis stays the object's own
        // y.
        float half = std::max(0.0f, p->height * 0.5f - p->radius);
        capsule(out, frameOf(o, c.center), p->radius, half, color, wire);
    } else if (auto* m = dynamic_cast<const platform::MeshCollider*>(&c)) {
        const auto n = static_cast<int>(m->vertices.size());
        for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            int v[3] = {m->indices[i], m->indices[i + 1], m->indices[i + 2]};
            // One index out of range skips this triangle before any vertex is read.
            if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[0] >= n || v[1] >= n || v[2] >= n) continue;
            Vec3 w[3];
            for (int j = 0; j < 3; ++j) w[j] = o.transformPoint(m->vertices[static_cast<std::size_t>(v[j])]);
            if (wire) {
                out.line(w[0], w[1], color);
                out.line(w[1], w[2], color);
                out.line(w[2], w[0], color);
            } else {
                out.triangle(w[0], w[1], w[2], color);
            }
        }
    }
}

// Tests against the axis-aligned world bounds, borders included, not the exact shape. With extents
// of 1 around the origin, (0.9, 0.9, 0) counts as held although it lies about 1.27 from the
// centre.
bool holds(const platform::Collider& c, Vec3 p) {
    Vec3 d = p - c.boundsCenter(), e = c.boundsExtents();
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
}

}  // namespace

void addColliders(const platform::Runtime& runtime, const Overlays& overlays, const SceneObject* eye, DrawList& out) {
    if (!overlays.colliders && !overlays.triggers) return;
    std::vector<const SceneObject*> rig;
    // Walks from the eye up to its root. A null eye leaves the list empty, so nothing is skipped
    // on its account.
    for (const SceneObject* p = eye; p; p = p->parent()) rig.push_back(p);
    for (const auto& owned : runtime.allObjects()) {
        const SceneObject& o = *owned;
        if (!o.activeInHierarchy() || o.pendingDestroy()) continue;
        // Only the eye and its ancestors match here; their other children are still drawn unless
        // their bounds hold the eye.
        if (std::find(rig.begin(), rig.end(), &o) != rig.end()) continue;
        for (const auto& comp : o.components()) {
            auto* c = dynamic_cast<const platform::Collider*>(comp.get());
            if (!c || !c->enabled() || c->pendingRemoval()) continue;
            if (eye && holds(*c, eye->position())) continue;
            // Triggers are drawn as wires in one fixed colour so that what stands inside them
            // stays visible; solid colliders are filled in their object's colour.
            if (c->isTrigger) {
                if (overlays.triggers) addCollider(*c, kTriggerColor, true, out);
            } else if (overlays.colliders) {
                addCollider(*c, colorOf(o), false, out);
            }
        }
    }
}

void addNavigation(const platform::Runtime& runtime, const Overlays& overlays, DrawList& out) {
    auto* nav = runtime.findService<platform::NavigationWorld>();
    if (!nav) return;
    // Lifted a little so the mesh does not fight with the floor it lies on.
    const Vec3 lift{0, 0.04f, 0};
    if (overlays.navMesh) {
        // The fill is translucent, so the outline takes the same colour at full alpha to keep
        // neighbouring polygons apart.
        Color edge{kNavMeshColor.r, kNavMeshColor.g, kNavMeshColor.b, 1.0f};
        for (const auto& poly : nav->polygonOutlines()) {
            // A fan around the first corner, which suits convex polygons: five corners give three
            // triangles, and fewer than three give none.
            for (std::size_t i = 1; i + 1 < poly.size(); ++i)
                out.flatTriangle(poly[0] + lift, poly[i] + lift, poly[i + 1] + lift, kNavMeshColor);
            // The modulo joins the last corner back to the first.
            for (std::size_t i = 0; i < poly.size(); ++i)
                out.line(poly[i] + lift, poly[(i + 1) % poly.size()] + lift, edge);
        }
    }
    if (overlays.offMeshLinks) {
        for (const auto& l : nav->offMeshLinkEnds()) {
            // An arc, so a link reads apart from a path segment.
            Vec3 prev = l.a;
            // The arc rises by a quarter of the link's length, but at least 0.5. The factor 4t(1 -
            // t) is 0 at both ends and 1 at t = 0.5, so a link of length 8 peaks 2 above its
            // midpoint and still ends exactly on l.b.
            float rise = std::max(0.5f, (l.b - l.a).length() * 0.25f);
            for (int i = 1; i <= 12; ++i) {
                float t = static_cast<float>(i) / 12.0f;
                Vec3 p = l.a + (l.b - l.a) * t + Vec3{0, rise * 4 * t * (1 - t), 0};
                out.line(prev, p, kLinkColor);
                prev = p;
            }
            out.wireCircle(l.a, Vec3::up(), 0.3f, kLinkColor, 12);
            out.wireCircle(l.b, Vec3::up(), 0.3f, kLinkColor, 12);
        }
    }
    if (overlays.agentPaths) {
        for (auto* agent : runtime.findObjectsOfType<platform::NavAgent>()) {
            if (!agent->enabled()) continue;
            std::vector<Vec3> corners = agent->corners();
            // The line starts at the agent itself, lifted like the corners, so the first segment
            // shows the way to the next corner. With no corners nothing is drawn.
            Vec3 prev = agent->object().position() + lift;
            for (const Vec3& c : corners) {
                out.line(prev, c + lift, kPathColor);
                out.wireCircle(c + lift, Vec3::up(), 0.15f, kPathColor, 8);
                prev = c + lift;
            }
        }
    }
}

void addDebugShapes(const platform::Runtime& runtime, const Overlays& overlays, DrawList& out) {
    if (!overlays.debugShapes) return;
    auto* debug = runtime.findService<platform::DebugLines>();
    if (!debug) return;
    // With now at 10 and a window of 0.5, shapes stamped before 9.5 are skipped and one stamped
    // exactly 9.5 is still drawn.
    const double since = runtime.time().now() - overlays.debugShapeSeconds;
    for (const auto& s : debug->shapes()) {
        if (s.time < since) continue;
        // Any kind other than Line is drawn as a sphere with `from` as its centre.
        if (s.kind == platform::DebugShape::Kind::Line)
            out.line(s.from, s.to, s.color);
        else
            out.wireSphere(s.from, s.radius, s.color);
    }
}

void buildWorld(const platform::Runtime& runtime, const platform::StaticGeometry& geometry, const Overlays& overlays,
                const SceneObject* eye, DrawList& out) {
    // The passes below only append, so without this the previous build's shapes would pile up.
    out.clear();
    addStaticGeometry(geometry, out);
    addColliders(runtime, overlays, eye, out);
    addNavigation(runtime, overlays, out);
    addDebugShapes(runtime, overlays, out);
}

}  // namespace viewer
