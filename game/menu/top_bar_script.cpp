/*
 * Fills the menu bar's three texts from the preference store through Initialization, both on
 * showing and on request, so the bar keeps no other copy of the values.
 */
#include "game/menu/top_bar_script.h"

#include <string>

#include "game/core/player_prefs_manager.h"

namespace game {

void TopBarScript::Reflect(engine::TypeBuilder<TopBarScript>& t) {
    t.Field("nameText", &TopBarScript::nameText);
    t.Field("cashText", &TopBarScript::cashText);
    t.Field("levelText", &TopBarScript::levelText);
    t.Method("Initialization", &TopBarScript::Initialization);
}

void TopBarScript::OnEnable() {
    Initialization();
}

void TopBarScript::Initialization() {
    using P = PlayerPrefsManager;
    // The three text references must be set before this runs.
    cashText->text = std::to_string(P::GetCash());
    nameText->text = P::GetPlayerName();
    levelText->text = "Level " + std::to_string(P::GetCurrentPlayerLevel());
}

}  // namespace game
