#pragma once
// Reading a whole file as text (internal to the level area: level, catalogue and input files).
#include <fstream>
#include <sstream>
#include <string>

namespace platform::level {

// The whole content of the file at `path`; false when it cannot be opened or read.
inline bool readFileText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace platform::level
