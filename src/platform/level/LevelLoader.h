#pragma once
// The level loader: builds a scene from a level file (format: docs/levels.md).
//
// Loading is all or nothing. The files (the level and its includes) are read and checked first;
// every fault becomes one message naming the file, the object path, the component and the field
// ("levels/a.json: Room/Door: Door.OpenAngle: wrong type: expected a number, got a string"). When there is
// any fault the scene is left without the level's objects (what was built is destroyed before
// any component hook runs) and the loader returns false. A missing include is the one fault
// that does not stop the load: it is reported as a warning and skipped.
//
// Order of a successful load:
//   1. layer names, physics settings (fixed step, gravity, layer matrix), input configuration,
//      assets, animation controllers (state hooks as prototypes under "Animator Hooks") are
//      read; the settings and controllers reach their services only when the level is good;
//   2. every object (templates under runtime.levelTemplates(), resources under
//      runtime.resources() unless already there) with its components, inactive;
//   3. every field value (references resolve against the whole level, includes too), then the
//      checks: required fields set and each type's rules (faults like any other);
//   4. the static geometry replaces the physics service's level geometry;
//   5. the objects are activated in file order inside one batch (creation hooks run after every
//      object exists, in order; first-frame hooks at the next tick);
//   6. navigation bakes its mesh from the geometry and the active off-mesh links.
// Component types must be in runtime.registry(); a type that is not registered cannot be placed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/StaticGeometry.h"

namespace platform {

class Runtime;

struct LevelLoadResult {
    bool ok = false;
    std::vector<std::string> errors;    // faults that rejected the level
    std::vector<std::string> warnings;  // skipped includes and other non-fatal notes
    StaticGeometry geometry;            // what was handed to physics and navigation
    std::size_t objectsCreated = 0;     // scene and template objects built by this load
};

struct LevelLoadOptions {
    // Includes must stay inside this directory; empty: the top-level file's own directory.
    std::string confineTo;
    // Nesting limit for children and includes (deep data is a fault, never a stack overflow).
    int maxDepth = 64;
    // Read and check everything, then remove what was built: no hook runs, nothing is applied.
    bool checkOnly = false;
};

// Loads the level file at `path` into the runtime's current scene.
LevelLoadResult loadLevelFile(Runtime& runtime, const std::string& path, const LevelLoadOptions& options = {});

// The same from text; `fileName` names it in messages and `directory` is where its includes are
// looked up (empty: includes are refused).
LevelLoadResult loadLevelText(Runtime& runtime, std::string_view text, const std::string& fileName,
                              const std::string& directory = {}, const LevelLoadOptions& options = {});

}  // namespace platform
