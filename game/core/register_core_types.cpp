/*
 * Makes the core types known to the reflection registry under fixed text names, which are separate
 * from the C++ names.
 */
#include "game/core/register_core_types.h"

#include "engine/reflection/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/game_data.h"
#include "game/core/level_music.h"
#include "game/core/player_data.h"
#include "game/core/player_data_controller.h"
#include "game/core/sound_repeater.h"
#include "game/core/splash.h"

namespace game {

void RegisterCoreTypes() {
    // GameData is registered as a plain struct; the others are components, so a new type needs the
    // call that matches its kind.
    engine::RegisterStruct<GameData>("GameData");
    engine::RegisterComponent<PlayerData>("PlayerData");
    engine::RegisterComponent<PlayerDataController>("PlayerDataController");
    engine::RegisterComponent<AudioManager>("AudioManager");
    engine::RegisterComponent<SoundRepeater>("SoundRepeater");
    engine::RegisterComponent<LevelMusic>("LevelMusic");
    engine::RegisterComponent<Splash>("Splash");
}

}  // namespace game
