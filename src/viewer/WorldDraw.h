#pragma once
// Turns what the runtime holds into the world's draw list: the level's static geometry, the
// colliders of active scene objects (in the colour of their renderer's first material), and the
// overlays that show what the AI works with. Reads only: nothing here changes game state.
#include "platform/StaticGeometry.h"
#include "viewer/DrawList.h"

namespace platform {
class Runtime;
class SceneObject;
}  // namespace platform

namespace viewer {

struct Overlays {
    bool colliders = true;    // scene objects' colliders, solid
    bool triggers = true;     // trigger volumes, as wireframes
    bool navMesh = true;      // the navigation mesh's polygons
    bool agentPaths = true;   // each navigation agent's path and corners
    bool debugShapes = true;  // DebugLines: sight lines, wire spheres of hearing and sound
    bool offMeshLinks = true;
    // Debug shapes drawn within this many seconds of scaled time before now stay visible.
    float debugShapeSeconds = 0.1f;

    static Overlays none();
};

// Colours of what carries no material.
inline constexpr platform::Color kGeometryColor{0.62f, 0.6f, 0.56f, 1.0f};
inline constexpr platform::Color kNavMeshColor{0.1f, 0.55f, 0.9f, 0.35f};
inline constexpr platform::Color kTriggerColor{0.2f, 0.9f, 0.3f, 1.0f};
inline constexpr platform::Color kPathColor{1.0f, 0.85f, 0.1f, 1.0f};
inline constexpr platform::Color kLinkColor{0.9f, 0.3f, 0.9f, 1.0f};

void addStaticGeometry(const platform::StaticGeometry& geometry, DrawList& out);
// `eye`: the object the view is seen from (the main camera's), or null. Colliders on it and on
// its ancestors (the player's own capsule around the camera), and those whose world bounds hold
// the eye (the player's sensing spheres), are left out: from inside they hide or cross the view.
void addColliders(const platform::Runtime& runtime, const Overlays& overlays, const platform::SceneObject* eye,
                  DrawList& out);
void addNavigation(const platform::Runtime& runtime, const Overlays& overlays, DrawList& out);
void addDebugShapes(const platform::Runtime& runtime, const Overlays& overlays, DrawList& out);

// All of it.
void buildWorld(const platform::Runtime& runtime, const platform::StaticGeometry& geometry, const Overlays& overlays,
                const platform::SceneObject* eye, DrawList& out);

}  // namespace viewer
