/*
 * Ties the window, renderer, input and OS services to a world and drives its frames. A frame pumps
 * SDL events into the world and then steps it; the world calls back into Render, which draws,
 * saves queued screenshots and presents. Open has to succeed first, and Attach registers the
 * callback that makes a step draw. The watching flag changes where input goes: while it is set,
 * PumpEvents still drains SDL's queue but feeds nothing to the world.
 */
#include "frontend/frontend.h"

#include <SDL.h>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "frontend/sdl_mixer_backend.h"

namespace frontend {

std::unique_ptr<Frontend> Frontend::Open(const FrontendOptions& options, std::string* error) {
    std::unique_ptr<Frontend> frontend(new Frontend());
    frontend->options_ = options;
    frontend->window_ = Window::Open(options.window, error);
    if (!frontend->window_) return nullptr;
    // Renderer reports failure by throwing; here it becomes *error and a null result, and the
    // half-built frontend is destroyed on return. window_ is declared before renderer_, so the
    // renderer is destroyed first, while the window still exists.
    try {
        frontend->renderer_ = std::make_unique<Renderer>(options.assetsDir);
    } catch (const std::exception& e) {
        *error = std::string("the renderer cannot start: ") + e.what();
        return nullptr;
    }
    // Text entry is switched on only while an input field has focus.
    SDL_StopTextInput();
    return frontend;
}

Frontend::~Frontend() = default;

std::unique_ptr<DesktopOsServices> Frontend::MakeOsServices(std::filesystem::path dataDir,
                                                            int qualityLevel) {
    auto os = std::make_unique<DesktopOsServices>(std::move(dataDir), qualityLevel);
    // Only a borrowed pointer is kept, as the caller owns the object. Render and Preset
    // dereference it, so the services must live as long as frames are drawn.
    os_ = os.get();
    return os;
}

void Frontend::Attach(engine::World& world) {
    if (options_.sound) {
        if (auto* audio = world.GetSystem<engine::AudioSystem>()) {
            std::string error;
            if (auto mixer = SdlMixerBackend::Open(&error)) {
                audio->SetBackend(std::move(mixer));
            } else {
                engine::LogInfo("audio: no sound device ({}); playing silently", error);
            }
        }
    }
    // The callback captures this, so the frontend must stay alive while the world can still step.
    world.SetRenderCallback([this](engine::World& w) { Render(w); });
    // Gives the world its screen size before the first step, unless watching.
    PumpEvents(world);
}

QualityPreset Frontend::Preset() const {
    return os_ ? os_->Preset() : PresetForLevel(3);
}

namespace {

// Through the input system when there is one, so recordings carry every size the run had.
void FeedScreenSize(engine::World& world, glm::vec2 screen) {
    if (auto* input = world.GetSystem<engine::InputSystem>()) {
        input->Feed({.kind = engine::InputEventKind::ScreenSize, .position = screen});
    } else if (auto* ui = world.GetSystem<engine::UiSystem>()) {
        ui->SetScreenSize(screen.x, screen.y);
    }
}

}  // namespace

void Frontend::PumpEvents(engine::World& world) {
    const glm::ivec2 drawable = window_->DrawableSize();
    const glm::ivec2 windowSize = window_->WindowSize();
    const glm::vec2 screen(drawable);
    // While watching, the recording carries the screen size the run had.
    if (!watching_) FeedScreenSize(world, screen);
    // Scales window coordinates to drawable pixels: a drawable 1600 wide in a window 800 wide
    // gives 2. The floor of 1 prevents a division by zero.
    const glm::vec2 toUi = glm::vec2(drawable) / glm::max(glm::vec2(windowSize), glm::vec2(1));
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Key repeats are ignored, or holding F11 would keep switching back and forth. The switch
        // works while watching too.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            window_->ToggleFullscreen();
        }
        if (!watching_) {
            input_.Handle(event, world, toUi);
        } else if (event.type == SDL_QUIT) {
            // input_ gets no events while watching, so the close request is kept here for
            // CloseRequested.
            closeRequested_ = true;
        }
    }
    // A resize or a fullscreen switch in these events lays the UI out for the new size before
    // this frame draws at it.
    const glm::ivec2 now = window_->DrawableSize();
    if (now != drawable && !watching_) FeedScreenSize(world, glm::vec2(now));
    if (!watching_) input_.BeginFrame(world);
}

void Frontend::Render(engine::World& world) {
    lastFrame_ = renderer_->DrawFrame(world, window_->DrawableSize(), Preset(),
                                      world.GetTime().unscaledTime);
    if (os_) {
        // Each request is drawn again through Capture at its own size, not copied from the window.
        // The world does not step in between, so the picture shows the state just drawn.
        for (const ScreenshotRequest& request : os_->TakeScreenshotRequests()) {
            std::string error;
            if (SaveScreenshot(world, request.path, request.supersize, &error)) {
                engine::LogInfo("screenshot saved to {}", request.path.string());
            } else {
                engine::LogWarning("screenshot not saved: {}", error);
            }
        }
    }
    window_->Present();
}

void Frontend::RunFrame(engine::World& world) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first frame has no earlier tick and counts as 1/60 s. The tick is taken before the
    // events and the delay, so time spent waiting is part of the next frame's dt.
    const double dt = lastTick_ ? static_cast<double>(now - lastTick_) / frequency : 1.0 / 60;
    lastTick_ = now;
    PumpEvents(world);
    world.Step(dt);
    // Without vsync (Xvfb, some drivers) the swap does not wait: hold the frame to the
    // display's rate instead of spinning a core.
    const double minimum = 0.95 / window_->RefreshRate();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < minimum) SDL_Delay(static_cast<Uint32>((minimum - spent) * 1000));
}

// Neither StepFrame paces itself or touches lastTick_, so a later RunFrame measures from the last
// RunFrame.
void Frontend::StepFrame(engine::World& world) {
    PumpEvents(world);
    world.Step();
}

void Frontend::StepFrame(engine::World& world, double seconds) {
    PumpEvents(world);
    world.Step(seconds);
}

RgbaImage Frontend::Capture(engine::World& world, int supersize) {
    return renderer_->Capture(world, window_->DrawableSize(), supersize, Preset(),
                              world.GetTime().unscaledTime);
}

bool Frontend::SaveScreenshot(engine::World& world, const std::filesystem::path& file,
                              int supersize, std::string* error) {
    std::error_code ec;
    // The error_code form keeps a failed folder creation from throwing; the result and *error come
    // from WritePng alone. A bare file name has no parent to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return WritePng(file, Capture(world, supersize), error);
}

}  // namespace frontend
