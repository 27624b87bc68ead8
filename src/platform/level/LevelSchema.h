#pragma once
// A JSON Schema (draft 2020-12) of the level file format, generated from the level sections and
// the field declarations of every component type in the runtime's registry: field types, enum
// names and numbers, defaults, required fields (kRequired ones whose default is unset) and the
// reference forms. Editors validate and complete level files with it. What it cannot say: the
// types' cross-field rules, and whether a reference names an object that exists.
#include <string>

namespace platform {

class Runtime;

// The schema as indented JSON text, ending with a newline.
std::string levelSchemaJson(Runtime& runtime);

}  // namespace platform
