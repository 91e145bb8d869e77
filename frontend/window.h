// The game window with its OpenGL ES 3.0 context (through EGL, as on phones).
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace frontend {

struct WindowOptions {
    std::string title = "Dunmarrow";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool vsync = true;
};

class Window {
  public:
    // nullptr with *error when there is no display or no GL ES 3 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window coordinates (mouse and touch events) and framebuffer pixels differ on HiDPI.
    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    void ToggleFullscreen();
    bool IsFullscreen() const;
    void Present();
    // Frames shown per second by the display, 60 when it does not say.
    int RefreshRate() const;
    SDL_Window* Handle() const { return window_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    glm::ivec2 windowedSize_{0, 0};  // the size to return to when fullscreen ends
};

}  // namespace frontend
