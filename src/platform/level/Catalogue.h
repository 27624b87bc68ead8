#pragma once
// The scene catalogue file (levels/catalogue.json):
//   {"scenes": [{"name": "sample", "buildIndex": 0, "file": "sample.json"}]}
// Names and build indices are unique; files are relative to the catalogue's folder and must stay
// inside it (a scene name from stored data can only ever reach a catalogued file).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/SceneCatalogue.h"

namespace platform {

bool parseCatalogue(std::string_view text, const std::string& fileName, SceneCatalogue& out,
                    std::vector<std::string>& errors);
bool loadCatalogueFile(const std::string& path, SceneCatalogue& out, std::vector<std::string>& errors);
// The level file of an entry: absolute files as they are, others below `catalogueDir`.
std::string sceneFilePath(const std::string& catalogueDir, const SceneEntry& entry);

struct LevelLoadResult;
// A scene builder for Runtime::setSceneBuilder that loads the entry's level file with the level
// loader. `report` (optional) sees every load's result, e.g. to print its faults.
Runtime::SceneBuilder levelSceneBuilder(std::string catalogueDir,
                                        std::function<void(const SceneEntry&, const LevelLoadResult&)> report = {});

}  // namespace platform
