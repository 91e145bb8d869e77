/*
 * Drives a scene load from start to finish and decides what happens when it fails. LoadTheLevel
 * awaits LoadAndShow, which calls ShowLoadProgress once a frame until the operation is done and
 * passes the outcome back through a flag. A failed load leads back to the menu, and a failed menu
 * load ends the game.
 */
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

// The cast drops the fraction: 0.456 gives 45.6 and shows "45%".
std::string ProgressText(float progress) {
    return fmt::format("{}%", static_cast<int>(progress * 100));
}

bool ShowLoadProgress(const std::string& a, const LoadingDisplay& display, std::string* shown) {
    engine::AsyncOperation& ao = *display.ao;
    if (ao.isDone) return false;
    display.loadingRadial->SetFillAmount(ao.progress);
    display.loadingText->text = ProgressText(ao.progress);
    // Runs after the ordinary update so that it overrides the fill and text set just above.
    if (ao.progress == kLoadedProgress) {
        display.loadingRadial->SetFillAmount(1);
        display.loadingText->text = "100%";
        ao.allowSceneActivation = true;
    }
    // Compares with the last logged text, so frames without a visible change add no log lines.
    if (display.loadingText->text != *shown) {
        *shown = display.loadingText->text;
        engine::LogInfo("Loading {}: {}", a, *shown);
    }
    return true;
}

namespace {

// Starts the load and shows its progress until it is done; false when it failed, with the
// short reason on the display.
engine::Routine LoadAndShow(engine::World& world, const std::string& a, LoadingDisplay display,
                            bool* failed) {
    // The display is a copy, but its members are references, so this fills the caller's own slot.
    display.ao = world.GetScenes().LoadSceneAsync(a);
    display.ao->allowSceneActivation = true;
    display.loadingScreen->SetActive(true);
    display.loadingRadial->SetFillAmount(0);
    display.loadingText->text.clear();

    std::string shown;
    while (ShowLoadProgress(a, display, &shown)) co_await engine::NextFrame{};
    *failed = !display.ao->error.empty();
    if (!*failed) co_return;
    engine::LogError("Loading {} failed: {}", a, display.ao->error);
    display.loadingRadial->SetFillAmount(0);
    display.loadingText->text = "Cannot load " + a;
    co_await engine::WaitForSecondsRealtime{kLoadFailureShownSeconds};
}

}  // namespace

// The names are taken by value because the coroutine outlives the call that started it.
engine::Routine LoadTheLevel(engine::World& world, std::string a, LoadingDisplay display,
                             std::string menuScene) {
    bool failed = false;
    co_await LoadAndShow(world, a, display, &failed);
    if (!failed) co_return;
    if (a != menuScene && world.GetScenes().GetActiveSceneName() == menuScene) {
        display.loadingScreen->SetActive(false);
        co_return;
    }
    // If `a` is the menu it is not tried twice: `failed` stays true and control reaches the quit
    // below. Otherwise the second load overwrites the flag.
    if (a != menuScene) co_await LoadAndShow(world, menuScene, display, &failed);
    if (!failed) co_return;
    // Without a menu there is nothing to go back to.
    engine::LogError("the menu scene \"{}\" cannot be loaded; quitting", menuScene);
    world.RequestQuit(1);
}

}  // namespace game
