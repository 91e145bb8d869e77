// The game's tuning tables: level texts and rewards of both campaigns, mode objectives, prices,
// the experience of a win and the player templates. Authored in assets/data/GameData.json and
// never changed at run time; arrays are indexed by level index or model index from 0.
#pragma once

#include <string>
#include <vector>

#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"

namespace game {

struct GameData {
    using PrefabRef = engine::AssetRef<engine::Prefab>;

    // Where the asset lives under assets/.
    static constexpr const char* AssetPath = "data/GameData.json";

    std::vector<std::string> levelObjectives_StoryOne;
    std::vector<std::string> levelHints_StoryOne;
    std::vector<std::string> levelName_StoryOne;
    std::vector<int> levelCash_StoryOne;
    std::vector<int> energyCostOfLevel_StoryOne;
    std::vector<std::string> levelObjectives_StoryTwo;
    std::vector<std::string> levelHints_StoryTwo;
    std::vector<std::string> levelName_StoryTwo;
    std::vector<int> levelCash_StoryTwo;
    std::vector<int> energyCostOfLevel_StoryTwo;
    std::string defendBaseModeObjective;
    std::string zombieModeObjective;
    std::string teamBattleModeObjective;
    int skipLevelPrice = 0;
    int levelExperience = 0;
    std::vector<int> characterPrices;
    std::vector<int> horsePrices;
    std::vector<int> axePrices;
    std::vector<int> clubPrices;
    std::vector<int> macePrices;
    std::vector<int> swordPrices;
    std::vector<int> hammerPrices;
    std::vector<int> bowPrices;
    std::vector<PrefabRef> warriorWithHorse;
    std::vector<PrefabRef> warriorWithoutHorse;
    std::vector<PrefabRef> companions;
    PrefabRef cameraWarriorWithHorse;
    PrefabRef cameraWarriorWithoutHorse;
    std::vector<PrefabRef> horseTemplates;

    static void Reflect(engine::TypeBuilder<GameData>& t);
};

}  // namespace game
