/*
 * Copies the current OpenGL framebuffer into memory as RGB rows and moves such images to and from
 * PNG files through stb.
 */
#include "viewer/Screenshot.h"

#include <GL/gl.h>

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace viewer {

Pixels readFramebuffer(int width, int height) {
    Pixels p;
    p.width = width;
    p.height = height;
    const auto row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(height));
    // Rows must be packed without padding: the default alignment of 4 would stretch a 5-pixel row
    // from 15 to 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgb.resize(bottomUp.size());
    // OpenGL's row 0 is the bottom one: at height 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&p.rgb[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    return p;
}

bool writePng(const std::string& path, const Pixels& p) {
    return stbi_write_png(path.c_str(), p.width, p.height, 3, p.rgb.data(), p.width * 3) != 0;
}

bool readPng(const std::string& path, Pixels& out) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return false;
    out.width = w;
    out.height = h;
    out.rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    stbi_image_free(data);
    return true;
}

}  // namespace viewer
