#include "frontend/window.h"

#include <GLES3/gl3.h>

#include "engine/core/log.h"

namespace frontend {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    // EGL on X11 too, so the same GL ES path runs on desktops, Xvfb and phones.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Touches arrive as finger events; mouse events made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own target
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    std::unique_ptr<Window> window(new Window());
    // These drivers open windows nobody can see; the game runs headless instead.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        *error = "no visible display (the video driver is \"" + driver + "\")";
        return nullptr;  // the destructor releases the video subsystem
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) {
        *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor releases the video subsystem
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) {
        engine::LogInfo("window: no vsync ({}); frames are paced by the clock", SDL_GetError());
    }
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    engine::LogInfo("window: {}×{}, {} on {}", options.width, options.height,
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullscreen() {
    const bool leaving = IsFullscreen();
    if (!leaving) windowedSize_ = WindowSize();
    if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::LogWarning("window: fullscreen not available: {}", SDL_GetError());
        return;
    }
    // Without a window manager nobody gives the window its old size back.
    if (leaving) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}

}  // namespace frontend
