#pragma once
// Reads the current framebuffer and writes it as a PNG (rows top to bottom, RGB).
#include <string>
#include <vector>

namespace viewer {

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // top row first
};

Pixels readFramebuffer(int width, int height);
bool writePng(const std::string& path, const Pixels& pixels);
// For tests and tools: a PNG read back (false when it cannot be read).
bool readPng(const std::string& path, Pixels& out);

}  // namespace viewer
