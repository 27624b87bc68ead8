#pragma once
// The programs' default levels folder: ./levels when it holds a catalogue, else the levels folder
// beside the program, <prefix>/share/corvane/levels for <prefix>/bin/corvane (the build tree
// links the project's levels at the same place relative to the built programs), else ./levels.
#include <filesystem>
#include <string>

inline std::string defaultLevelsDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_regular_file("levels/catalogue.json", ec)) return "levels";
    fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / CORVANE_LEVELS_BESIDE_PROGRAM;
    if (!ec && fs::is_regular_file(beside / "catalogue.json", ec)) return beside.lexically_normal().string();
    return "levels";
}
