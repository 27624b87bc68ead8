/*
 * Owns one shader program, one vertex array and one vertex buffer, and renders DrawLists with
 * them. The constructor builds the program and records the DrawVertex layout in the vertex array.
 * draw clears its rectangle, then streams the three lists one after another through the same
 * buffer, changing blending and depth writes between them. It can run several times a frame on
 * different rectangles, and ends by unbinding its program and array and turning the depth test off
 * for whatever draws next.
 */
#include "viewer/GlDraw.h"

// Has to stand before the GL headers: glext.h declares the function prototypes only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace viewer {

namespace {

// Locations 0 to 2 must match the attribute pointers set in the constructor. Brightness runs from
// 0.35 for a face edge-on to the light up to 1.0 for one square to it; at 60 degrees it is 0.35 +
// 0.65 * 0.5 = 0.675.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
uniform mat4 mvp;
uniform vec3 toLight;
out vec4 shade;
void main() {
    gl_Position = mvp * vec4(position, 1.0);
    float lit = 1.0;
    // Lit from both sides: level meshes and collider faces need no winding discipline to show.
    if (dot(normal, normal) > 0.0) lit = 0.35 + 0.65 * abs(dot(normal, toLight));
    shade = vec4(color.rgb * lit, color.a);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 shade;
out vec4 outColor;
void main() { outColor = shade; }
)";

// Returns a shader name that the caller has to delete, or throws with the driver's log, cut to
// what fits the buffer.
unsigned compile(GLenum kind, const char* text) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

}  // namespace

GlDraw::GlDraw() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; they live on until the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("shader program does not link");
    mvpLocation_ = glGetUniformLocation(program_, "mvp");
    lightLocation_ = glGetUniformLocation(program_, "toLight");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so this must come
    // before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, normal)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DrawVertex, color)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
}

GlDraw::~GlDraw() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

// Writes to whichever buffer is bound to GL_ARRAY_BUFFER, so draw binds vbo_ first. Each call
// replaces the whole store, which makes one buffer enough for three lists; an empty list leads to
// a draw of 0 vertices.
void GlDraw::upload(const std::vector<DrawVertex>& v) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(DrawVertex)), v.data(), GL_STREAM_DRAW);
}

void GlDraw::draw(const DrawList& list, const Mat4& vp, int x, int y, int width, int height, platform::Color clear) {
    glViewport(x, y, width, height);
    // glClear ignores the viewport but obeys the scissor box. Without it, clearing for the minimap
    // would wipe the main view.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    // No transpose, because Mat4 already stores its elements column by column.
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, vp.m.data());
    // The sun: high, from the south-west.
    const platform::Vec3 toLight = platform::Vec3{0.4f, 0.85f, 0.35f}.normalized();
    glUniform3f(lightLocation_, toLight.x, toLight.y, toLight.z);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    upload(list.opaque);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.opaque.size()));

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test stays on, so opaque surfaces still hide blended ones, but blended triangles
    // do not hide each other. They blend in list order, without sorting.
    glDepthMask(GL_FALSE);
    upload(list.transparent);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.transparent.size()));
    // glClear also obeys the depth mask, so leaving writes off would keep the next call from
    // clearing depth.
    glDepthMask(GL_TRUE);

    // Blending is still on, so a line with alpha below 1 shows what lies behind it.
    upload(list.lines);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(list.lines.size()));

    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
}

void GlDraw::finishViewport(int width, int height) { glViewport(0, 0, width, height); }

}  // namespace viewer
