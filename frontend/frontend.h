// The window frontend: opens the window, plugs sound and OS services into a world, and runs
// frames: device events in, the world stepped, the frame drawn and shown. It reads the
// engine's objects and changes game state only through the input model and the UI pointer path.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "frontend/desktop_os_services.h"
#include "frontend/input_bridge.h"
#include "frontend/png_file.h"
#include "frontend/renderer.h"
#include "frontend/window.h"

namespace engine {
class World;
}

namespace frontend {

struct FrontendOptions {
    std::filesystem::path assetsDir;
    WindowOptions window;
    bool sound = true;  // false keeps the world's silent backend (tests, benchmarks)
};

class Frontend {
  public:
    // nullptr with *error (in words for the player) when no window can be opened.
    static std::unique_ptr<Frontend> Open(const FrontendOptions& options, std::string* error);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // The OS services to build the world with; the frontend keeps a view of them for quality
    // presets and screenshot requests, so the world must not outlive the frontend.
    std::unique_ptr<DesktopOsServices> MakeOsServices(std::filesystem::path dataDir,
                                                      int qualityLevel = 3);
    // Plugs sound in (silent, with one message, when there is no audio device), draws each
    // frame through the world's render callback, and gives the UI the window's size.
    void Attach(engine::World& world);

    // One frame on the real clock: events, World::Step(real seconds since the last frame),
    // draw, show; paced to the display when vsync does not hold the frame.
    void RunFrame(engine::World& world);
    // One frame of the world's own clock (World::Step()), drawn and shown: the automation
    // runner's frame, and tests'.
    void StepFrame(engine::World& world);
    // One frame of the given length (a replay's recorded frame), drawn and shown.
    void StepFrame(engine::World& world, double seconds);
    // While watching (a replay plays), the devices and the window's size are kept out of the
    // world: it gets its input from elsewhere.
    void SetWatching(bool watching) { watching_ = watching; }
    // The player closed the window while watching.
    bool CloseRequested() const { return closeRequested_; }
    // Reads pending device events into the input model and the UI, and tells the UI the size.
    void PumpEvents(engine::World& world);

    // The current state drawn at `supersize` times the window's pixels.
    RgbaImage Capture(engine::World& world, int supersize = 1);
    bool SaveScreenshot(engine::World& world, const std::filesystem::path& file, int supersize,
                        std::string* error);

    Window& GetWindow() { return *window_; }
    Renderer& GetRenderer() { return *renderer_; }
    const FrameStats& LastFrame() const { return lastFrame_; }

  private:
    Frontend() = default;
    void Render(engine::World& world);
    QualityPreset Preset() const;

    FrontendOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    InputBridge input_;
    DesktopOsServices* os_ = nullptr;
    FrameStats lastFrame_;
    std::uint64_t lastTick_ = 0;
    bool watching_ = false;
    bool closeRequested_ = false;
};

}  // namespace frontend
