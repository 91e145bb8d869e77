// What the game asks of the operating system. The window frontend and the headless runtime each
// provide one; game code reaches it through World::GetOs().
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Only http, https and mailto addresses are opened; anything else (file:, javascript:, intent:,
// addresses with spaces or control characters) is refused.
bool IsOpenableUrl(std::string_view url);

class OsServices {
  public:
    virtual ~OsServices() = default;

    // Refused addresses are logged as a warning and never reach OpenValidatedURL.
    bool OpenURL(std::string url);
    // Asks the world to stop after this frame (the world installs the handler), then tells the
    // platform.
    void Quit();
    void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    virtual void Vibrate() = 0;
    virtual void SetScreenNeverSleep(bool neverSleep) = 0;
    // applyExpensiveChanges false skips changes that would stall (e.g. anti-aliasing).
    virtual void SetQualityLevel(int level, bool applyExpensiveChanges = true) = 0;
    virtual int GetQualityLevel() const = 0;
    virtual void SetCursorLocked(bool locked) = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void CaptureScreenshot(std::string path, int supersize = 1) = 0;
    virtual void ShareText(std::string subject, std::string body) = 0;
    virtual std::filesystem::path DataDirectory() const = 0;

  protected:
    virtual void OpenValidatedURL(const std::string& url) = 0;
    virtual void OnQuit() = 0;

  private:
    std::function<void()> quitHandler_;
};

}  // namespace engine
