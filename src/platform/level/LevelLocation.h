#pragma once
// A member path in a level document, told the way the loader's messages name places
// (internal to the level area): "Rooms/Hall/Door: Door.hinges[1]" for a component's field,
// "Rooms/Hall/Door: tag" for an object's own member, "physics.gravity" for a section.
#include <string>
#include <vector>

#include "platform/json/JsonParsePath.h"
#include "platform/level/ValueReader.h"

namespace platform::level {

std::string levelLocation(const Json& root, const std::vector<json::PathStep>& path);

}  // namespace platform::level
