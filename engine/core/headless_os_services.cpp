/*
 * Turns each OS request into a named entry with its arguments as text. Requests that change a
 * setting also store the new value, so the getters answer as if the system had obeyed. Record is
 * the single path into the call list, which therefore keeps the entries in call order.
 */
#include "engine/core/headless_os_services.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {

HeadlessOsServices::HeadlessOsServices(std::filesystem::path dataDirectory, int qualityLevel)
    : dataDirectory_(std::move(dataDirectory)), quality_(qualityLevel) {}

void HeadlessOsServices::Record(std::string name, std::string argument) {
    // Logging comes first because both strings are moved from in the next step.
    LogDebug("os: {}({})", name, argument);
    calls_.push_back(Call{std::move(name), std::move(argument)});
}

// Needs the exact recorded name, which can differ from the method's: "OpenURL" for
// OpenValidatedURL, "Quit" for OnQuit.
bool HeadlessOsServices::WasCalled(std::string_view name) const {
    for (const Call& call : calls_) {
        if (call.name == name) return true;
    }
    return false;
}

void HeadlessOsServices::OpenValidatedURL(const std::string& url) {
    Record("OpenURL", url);
}

void HeadlessOsServices::OnQuit() {
    Record("Quit");
}

void HeadlessOsServices::Vibrate() {
    Record("Vibrate");
}

void HeadlessOsServices::SetScreenNeverSleep(bool neverSleep) {
    neverSleep_ = neverSleep;
    Record("SetScreenNeverSleep", neverSleep ? "true" : "false");
}

void HeadlessOsServices::SetQualityLevel(int level, bool applyExpensiveChanges) {
    quality_ = level;
    // Level 2 with expensive changes is recorded as "2, true".
    Record("SetQualityLevel", fmt::format("{}, {}", level, applyExpensiveChanges));
}

void HeadlessOsServices::SetCursorLocked(bool locked) {
    cursorLocked_ = locked;
    Record("SetCursorLocked", locked ? "true" : "false");
}

void HeadlessOsServices::SetCursorVisible(bool visible) {
    cursorVisible_ = visible;
    Record("SetCursorVisible", visible ? "true" : "false");
}

void HeadlessOsServices::CaptureScreenshot(std::string path, int supersize) {
    Record("CaptureScreenshot", fmt::format("{}, {}", path, supersize));
}

void HeadlessOsServices::ShareText(std::string subject, std::string body) {
    Record("ShareText", fmt::format("{}, {}", subject, body));
}

}  // namespace engine
