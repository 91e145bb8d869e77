/*
 * Copies the current player's health into a fill image and a number on each Update, looking the
 * player up anew so that a newly spawned one is picked up.
 */
#include "game/player/player_health_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "game/gameplay/player_spawner_menu_manager.h"
#include "kits/controller/health.h"

namespace game {

void PlayerHealthBar::Reflect(engine::TypeBuilder<PlayerHealthBar>& t) {
    t.Field("fill", &PlayerHealthBar::fill);
    t.Field("label", &PlayerHealthBar::label);
}

void PlayerHealthBar::Update() {
    PlayerSpawnerMenuManager* spawner = PlayerSpawnerMenuManager::instance.Get();
    engine::Object* player = spawner ? spawner->currentPlayer.Get() : nullptr;
    const kits::Health* health = player ? player->GetComponent<kits::Health>() : nullptr;
    // Without a spawner, player or health component the bar keeps its last reading.
    if (!health) return;
    const float current = std::max(health->GetCurrentHealth(), 0.0f);
    if (engine::Image* bar = fill.Get()) {
        // 30 of 120 fills a quarter; a maximum of 0 gives an empty bar instead of a division by
        // zero.
        bar->SetFillAmount(health->maxHealth > 0 ? current / static_cast<float>(health->maxHealth)
                                                 : 0);
    }
    if (engine::Text* text = label.Get()) {
        text->text = std::to_string(static_cast<int>(std::ceil(current)));
    }
}

}  // namespace game
