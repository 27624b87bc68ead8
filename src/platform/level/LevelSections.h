#pragma once
// The settings sections of a level file (layers, physics, input, navigation, graphics,
// assets, geometry):
// each is read and checked first and applied only once the whole level is known to be good.
// Internal to the level loader.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/StaticGeometry.h"
#include "platform/input/Input.h"
#include "platform/level/ValueReader.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/settings/Graphics.h"

namespace platform {
class Runtime;
}

namespace platform::level {

struct SectionContext {
    Runtime& runtime;
    std::vector<std::string>& errors;
    std::string file;
    std::vector<std::string> warnings;
    void fault(const std::string& where, const std::string& message) {
        errors.push_back(file + ": " + where + ": " + message);
    }
};

struct PhysicsSection {
    std::optional<float> fixedStep;
    std::optional<Vec3> gravity;
    std::vector<std::pair<int, int>> ignore, collide;  // layer pairs, in file order
};

struct InputSection {
    std::optional<InputConfig> config;
};

struct NavigationSection {
    NavMeshSettings settings;
    bool given = false;
};

struct GraphicsSection {
    GraphicsConfig config;
    bool given = false;
};

// "layers": {"8": "Weapon", ...}: names layers (a name may name one number only).
void readLayers(const Json& j, SectionContext& sc, std::map<int, std::string>& owners);
void readPhysics(const Json& j, SectionContext& sc, PhysicsSection& out);
void readInput(const Json& j, SectionContext& sc, InputSection& out);
void readNavigation(const Json& j, SectionContext& sc, NavigationSection& out);
// "graphics": the screen's display modes (with refresh rates) and the current size.
void readGraphics(const Json& j, SectionContext& sc, GraphicsSection& out);
// Adds the assets to the runtime's asset table (names are unique per kind over the level).
void readAssets(const Json& j, SectionContext& sc, std::map<std::string, std::set<std::string>>& names);
void readGeometry(const Json& j, SectionContext& sc, StaticGeometry& out);

void applyPhysics(const PhysicsSection& s, SectionContext& sc);
void applyInput(const InputSection& s, SectionContext& sc);
void applyGraphics(const GraphicsSection& s, SectionContext& sc);
// The root object holding the stand-in objects of the level geometry's pieces.
inline constexpr const char* kLevelGeometryRoot = "Level Geometry";
// Replaces the physics service's level geometry (before the objects are activated) and gives
// each piece a stand-in object (name, tag and layer of the piece) under kLevelGeometryRoot.
void addGeometryToPhysics(const StaticGeometry& g, SectionContext& sc);
// Bakes the navigation mesh (after activation, so active off-mesh links take part).
void bakeNavigation(const StaticGeometry& g, const NavigationSection& s, SectionContext& sc);

}  // namespace platform::level
