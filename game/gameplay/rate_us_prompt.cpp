/*
 * Loads the settings once on waking, so that the rate button can take the store address from them;
 * both buttons click and then deactivate the prompt's own object.
 */
#include "game/gameplay/rate_us_prompt.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/player_prefs_manager.h"
#include "game/menu/button_sounds.h"

namespace game {

void RateUsPrompt::Reflect(engine::TypeBuilder<RateUsPrompt>& t) {
    t.Method("OnClick_Rate", &RateUsPrompt::OnClick_Rate);
    t.Method("OnClick_Later", &RateUsPrompt::OnClick_Later);
}

void RateUsPrompt::Awake() {
    settings_ = GameSettings::Load(GetWorld().AssetsDir() / "config/settings.json");
}

void RateUsPrompt::OnClick_Rate() {
    PlayButtonClick();
    // Set before the store page opens, so the answer does not depend on the player coming back.
    PlayerPrefsManager::SetRateGame(3);
    GetWorld().GetOs().OpenURL(settings_.StoreDetailsUrl());
    GetGameObject().SetActive(false);
}

void RateUsPrompt::OnClick_Later() {
    PlayButtonClick();
    GetGameObject().SetActive(false);
}

}  // namespace game
