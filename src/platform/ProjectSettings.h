#pragma once
// What a game tells the runtime about itself when the runtime is made (RuntimeSettings::project):
// the names of its layers, the layer pairs that never touch, and the input configuration the
// input service starts with. A runtime made without one knows only its own layer names
// (Default, IgnoreRays, UI), lets every layer pair touch and reads the input service's own
// defaults. Level data can rename layers and change pairs and input afterwards.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct InputConfig;  // platform/input/Input.h

struct LayerName {
    int number = 0;
    std::string name;
};

// Two layers by name, looked up in the layer table when the physics service is made, so a game
// that renames a layer keeps its rules; a name the table does not know makes the pair do nothing.
struct LayerPair {
    std::string a, b;
};

struct ProjectSettings {
    std::vector<LayerName> layers;
    std::vector<LayerPair> separatedLayers;
    std::shared_ptr<const InputConfig> input;  // null: the input service's own defaults
};

}  // namespace platform
