/*
 * Carries out the engine's OS requests through SDL and a launched opener program, and keeps the
 * current quality level with its render preset. Cursor, screen saver and address requests act at
 * once, while screenshots only join a queue that TakeScreenshotRequests empties. The particle
 * scale is pushed to the engine whenever the preset changes, so the two stay in step.
 */
#include "frontend/desktop_os_services.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "frontend/url_escape.h"

namespace frontend {

// preset_ is computed from level_, which works because level_ is declared first in the class. A
// level of 9 is stored as 5.
DesktopOsServices::DesktopOsServices(std::filesystem::path dataDirectory, int qualityLevel,
                                     std::string opener)
    : dataDirectory_(std::move(dataDirectory)),
      opener_(std::move(opener)),
      level_(std::clamp(qualityLevel, 0, 5)),
      preset_(PresetForLevel(level_)) {
    engine::SetParticleQualityScale(preset_.particleScale);
}

void DesktopOsServices::OpenValidatedURL(const std::string& url) {
    std::string error;
    if (!launcher_.Launch({opener_, url}, &error)) {
        engine::LogWarning("OpenURL \"{}\" failed: {}", url, error);
        return;
    }
    engine::LogInfo("OpenURL \"{}\"", url);
}

void DesktopOsServices::OnQuit() {
    engine::LogInfo("quit requested");
}

void DesktopOsServices::Vibrate() {
    engine::LogInfo("vibrate (no vibration motor on a desktop)");
}

void DesktopOsServices::SetScreenNeverSleep(bool neverSleep) {
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

// With applyExpensiveChanges false, GetQualityLevel already reports the new level while Preset()
// still carries the old sample count.
void DesktopOsServices::SetQualityLevel(int level, bool applyExpensiveChanges) {
    level_ = std::clamp(level, 0, 5);
    QualityPreset next = PresetForLevel(level_);
    // Changing multisampling rebuilds the render targets; callers that cannot afford a stall
    // keep the current samples until a later change allows it.
    if (!applyExpensiveChanges) next.msaaSamples = preset_.msaaSamples;
    preset_ = next;
    engine::SetParticleQualityScale(preset_.particleScale);
}

void DesktopOsServices::SetCursorLocked(bool locked) {
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
        engine::LogDebug("cursor lock not available: {}", SDL_GetError());
    }
}

void DesktopOsServices::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopOsServices::CaptureScreenshot(std::string path, int supersize) {
    std::filesystem::path file(path);
    // An absolute path is kept as it is. With no data directory, a relative one stays relative to
    // the working directory.
    if (file.is_relative() && !dataDirectory_.empty()) file = dataDirectory_ / file;
    screenshots_.push_back({std::move(file), std::clamp(supersize, 1, 8)});
}

std::vector<ScreenshotRequest> DesktopOsServices::TakeScreenshotRequests() {
    std::vector<ScreenshotRequest> taken;
    // The swap leaves the queue empty, so a request is handed out once.
    taken.swap(screenshots_);
    return taken;
}

void DesktopOsServices::ShareText(std::string subject, std::string body) {
    OpenURL(MailtoAddress(subject, body));
}

}  // namespace frontend
