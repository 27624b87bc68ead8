/*
 * Builds a small world in code, bakes a navigation mesh from it and steps it frame by frame at a
 * fixed rate. Floors and blocks collect as boxes in the scene's geometry, which reaches the world
 * through bake, so add them before that call. Links and agents are instead components on objects
 * of the runtime that the scene owns.
 */
#pragma once
// Small navigation scenes shared by the navigation tests and the agent benchmark.
#include <memory>

#include "platform/Runtime.h"
#include "platform/StaticGeometry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/services/Modules.h"

namespace navtest {

inline constexpr double kFrame = 1.0 / 60.0;

struct NavScene {
    std::unique_ptr<platform::Runtime> runtime;
    platform::StaticGeometry geometry;
    platform::NavMeshSettings settings;

    NavScene() {
        platform::RuntimeSettings rs;
        // The runtime gets its services through this hook, and world() looks up the navigation
        // world among them.
        rs.installServices = &platform::installNavigationServices;
        runtime = std::make_unique<platform::Runtime>(rs);
        settings.cellSize = 0.25f;
        settings.cellHeight = 0.1f;
    }
    platform::NavigationWorld& world() { return runtime->service<platform::NavigationWorld>(); }
    // A floor slab whose top is at y = 0.
    void floor(float minX, float maxX, float minZ, float maxZ) {
        platform::Vec3 c{(minX + maxX) * 0.5f, -0.5f, (minZ + maxZ) * 0.5f};
        // addBox takes a centre and half extents: floor(-10, -1.5, -4, 4) gives a centre of x =
        // -5.75 and half sizes 4.25 by 4. Pass min before max, or the half sizes turn negative.
        geometry.addBox(c, {(maxX - minX) * 0.5f, 0.5f, (maxZ - minZ) * 0.5f}, platform::Quat::identity());
    }
    // A 2 m high block standing on the floor.
    void block(float minX, float maxX, float minZ, float maxZ) {
        platform::Vec3 c{(minX + maxX) * 0.5f, 1.0f, (minZ + maxZ) * 0.5f};
        geometry.addBox(c, {(maxX - minX) * 0.5f, 1.0f, (maxZ - minZ) * 0.5f}, platform::Quat::identity());
    }
    platform::OffMeshLink& link(platform::Vec3 a, platform::Vec3 b, bool biDirectional = true) {
        auto& o = runtime->createObject("Link");
        auto& s = runtime->createObject("Start", &o);
        auto& e = runtime->createObject("End", &o);
        s.setPosition(a);
        e.setPosition(b);
        auto& l = o.addComponent<platform::OffMeshLink>();
        l.startTransform = &s;
        l.endTransform = &e;
        l.biDirectional = biDirectional;
        return l;
    }
    platform::NavAgent& agent(platform::Vec3 at, const char* name = "Agent") {
        auto& o = runtime->createObject(name);
        o.setPosition(at);
        return o.addComponent<platform::NavAgent>();
    }
    bool bake() { return world().bake(geometry, settings); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime->tick(kFrame);
    }
    // Runs frames until `done` holds (true) or `limit` frames have passed (false).
    template <class F>
    bool runUntil(F done, int limit) {
        // The condition is tested before each tick, so one that already holds costs no frame. The
        // last test after the loop catches a condition that came true on the final tick.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            runtime->tick(kFrame);
        }
        return done();
    }
};

}  // namespace navtest
