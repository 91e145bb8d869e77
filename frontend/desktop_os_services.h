// OS services on a Linux desktop: addresses open through xdg-open (started without a shell),
// the screen saver and the mouse cursor go through SDL, quality levels become render presets
// and the particle budget,
// and screenshots are queued for the renderer to take after the frame is drawn.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/os_services.h"
#include "frontend/process_launcher.h"
#include "frontend/quality_preset.h"

namespace frontend {

struct ScreenshotRequest {
    std::filesystem::path path;
    int supersize = 1;
};

class DesktopOsServices : public engine::OsServices {
  public:
    // `opener` is the program handed each address; tests swap in a recorder.
    explicit DesktopOsServices(std::filesystem::path dataDirectory, int qualityLevel = 3,
                               std::string opener = "xdg-open");

    void Vibrate() override;
    void SetScreenNeverSleep(bool neverSleep) override;
    void SetQualityLevel(int level, bool applyExpensiveChanges = true) override;
    int GetQualityLevel() const override { return level_; }
    void SetCursorLocked(bool locked) override;
    void SetCursorVisible(bool visible) override;
    // Relative paths are taken inside the data directory. The picture is the next drawn frame.
    void CaptureScreenshot(std::string path, int supersize = 1) override;
    // Desktops have no share sheet: the text goes into a new mail.
    void ShareText(std::string subject, std::string body) override;
    std::filesystem::path DataDirectory() const override { return dataDirectory_; }

    const QualityPreset& Preset() const { return preset_; }
    // Hands over the screenshots asked for since the last call.
    std::vector<ScreenshotRequest> TakeScreenshotRequests();
    ProcessLauncher& Launcher() { return launcher_; }

  protected:
    void OpenValidatedURL(const std::string& url) override;
    void OnQuit() override;

  private:
    std::filesystem::path dataDirectory_;
    std::string opener_;
    ProcessLauncher launcher_;
    int level_ = 3;
    QualityPreset preset_;
    std::vector<ScreenshotRequest> screenshots_;
};

}  // namespace frontend
