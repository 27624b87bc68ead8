#pragma once
// The viewer's SDL window with its OpenGL 3.3 core context and Dear ImGui set up on both (the
// SDL2 and OpenGL3 back-ends). Hidden windows serve offscreen runs (Xvfb, or SDL's offscreen
// driver with Mesa's software renderer).
#include <string>

struct SDL_Window;

namespace viewer {

class Window {
public:
    // Throws std::runtime_error with SDL's reason when there is no display or no GL 3.3.
    Window(const std::string& title, int width, int height, bool hidden);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    // The drawable size in pixels.
    int width() const;
    int height() const;
    void swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace viewer
