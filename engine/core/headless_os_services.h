// OS services for headless runs and tests: every call is recorded (and logged at debug level)
// instead of reaching the system.
#pragma once

#include <string>
#include <vector>

#include "engine/core/os_services.h"

namespace engine {

class HeadlessOsServices : public OsServices {
  public:
    struct Call {
        std::string name;      // "OpenURL", "Vibrate", "SetQualityLevel", ...
        std::string argument;  // the call's arguments as text ("" when none)
        bool operator==(const Call&) const = default;
    };

    explicit HeadlessOsServices(std::filesystem::path dataDirectory = {}, int qualityLevel = 0);

    void Vibrate() override;
    void SetScreenNeverSleep(bool neverSleep) override;
    void SetQualityLevel(int level, bool applyExpensiveChanges = true) override;
    int GetQualityLevel() const override { return quality_; }
    void SetCursorLocked(bool locked) override;
    void SetCursorVisible(bool visible) override;
    void CaptureScreenshot(std::string path, int supersize = 1) override;
    void ShareText(std::string subject, std::string body) override;
    std::filesystem::path DataDirectory() const override { return dataDirectory_; }

    const std::vector<Call>& Calls() const { return calls_; }
    bool WasCalled(std::string_view name) const;
    bool ScreenNeverSleep() const { return neverSleep_; }
    bool CursorLocked() const { return cursorLocked_; }
    bool CursorVisible() const { return cursorVisible_; }

  protected:
    void OpenValidatedURL(const std::string& url) override;
    void OnQuit() override;

  private:
    void Record(std::string name, std::string argument = {});

    std::filesystem::path dataDirectory_;
    int quality_;
    bool neverSleep_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
    std::vector<Call> calls_;
};

}  // namespace engine
