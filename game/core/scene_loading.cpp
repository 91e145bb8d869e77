#include "game/core/scene_loading.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace game {

namespace {

// The nearest single-precision value to 0.9: where an asynchronous load waits for activation.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

std::string ProgressText(float progress) {
    return fmt::format("{}%", static_cast<int>(progress * 100));
}

bool ShowLoadProgress(const std::string& a, const LoadingDisplay& display, std::string* shown) {
    engine::AsyncOperation& ao = *display.ao;
    if (ao.isDone) return false;
    display.loadingRadial->SetFillAmount(ao.progress);
    display.loadingText->text = ProgressText(ao.progress);
    if (ao.progress == kLoadedProgress) {
        display.loadingRadial->SetFillAmount(1);
        display.loadingText->text = "100%";
        ao.allowSceneActivation = true;
    }
    if (display.loadingText->text != *shown) {
        *shown = display.loadingText->text;
        engine::LogInfo("Loading {}: {}", a, *shown);
    }
    return true;
}

engine::Routine LoadTheLevel(engine::World& world, std::string a, LoadingDisplay display) {
    display.ao = world.GetScenes().LoadSceneAsync(a);
    display.ao->allowSceneActivation = true;
    display.loadingScreen->SetActive(true);
    display.loadingRadial->SetFillAmount(0);
    display.loadingText->text.clear();

    std::string shown;
    while (ShowLoadProgress(a, display, &shown)) co_await engine::NextFrame{};
}

}  // namespace game
