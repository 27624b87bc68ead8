#pragma once
// Draws a DrawList with OpenGL 3.3 (core profile): lit flat-shaded triangles with one
// directional light, blended triangles after the opaque ones (no depth writes), then lines.
// Needs a current GL context for its whole life.
#include "viewer/DrawList.h"
#include "viewer/Mat4.h"

namespace viewer {

class GlDraw {
public:
    GlDraw();
    ~GlDraw();
    GlDraw(const GlDraw&) = delete;
    GlDraw& operator=(const GlDraw&) = delete;

    // Into the viewport (pixels, origin bottom-left) of the current framebuffer; clears its
    // colour and depth first.
    void draw(const DrawList& list, const Mat4& viewProjection, int x, int y, int width, int height,
              platform::Color clear = {0.42f, 0.55f, 0.68f, 1.0f});
    // Back to the whole target (for the HUD and panel drawn after the world).
    void finishViewport(int width, int height);

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int mvpLocation_ = -1, lightLocation_ = -1;
    void upload(const std::vector<DrawVertex>& v);
};

}  // namespace viewer
