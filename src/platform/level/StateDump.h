#pragma once
// The runner's state snapshot (--state-out): every scene object, depth first from the scene
// roots in creation order, with its path, tag, layer, active flags, world position and rotation
// (Euler degrees), local position, rotation (Euler) and scale, and every component with all of
// its declared fields (run-time state included). Values use the level-file forms, so a dumped value can be pasted into a level:
// vectors and colours as arrays, rotations as Euler angles, enums by name, references as paths
// ({"template": ...} for templates, {"object": ..., "component": ...} for components), assets
// by name. Floats are written as their shortest exact text; a NaN or infinity as null.
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Runtime;
class SceneObject;

// The snapshot as JSON text (indented); `levelName` is recorded at the top.
std::string stateSnapshotJson(Runtime& runtime, const std::string& levelName);

// One object's components as the snapshot writes them, each field's value as JSON text, for
// tools that show an object's state. Reads only.
struct ComponentState {
    std::string type;
    bool enabled = true;
    std::vector<std::pair<std::string, std::string>> fields;  // name, JSON value
};
std::vector<ComponentState> componentStates(Runtime& runtime, const SceneObject& object);

}  // namespace platform
