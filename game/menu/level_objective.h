// The briefing panel of the level selection: mission title, objective (typed out letter by
// letter), experience and cash reward and the energy cost shown for the chosen story-one level.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/text.h"
#include "kits/tween/typewriter_text.h"

namespace game {

class LevelSelect;

class LevelObjective : public engine::Component {
  public:
    // Through its canvasHandler the panel reaches the game data asset.
    engine::Ref<LevelSelect> levelSelection;
    engine::Ref<engine::Text> missionCounterText;
    engine::Ref<kits::TypewriterText> objectiveText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> levelCashText;
    // Shown only: playing never spends energy.
    engine::Ref<engine::Text> energyCost;
    int counter = 0;

    static void Reflect(engine::TypeBuilder<LevelObjective>& t);

    // Every revealed letter of the objective clicks like a typewriter.
    void Awake() override;

    // Fills the panel for story-one level `index` (0-based).
    void SetObjectiveIndex(int index);
    void StopTexting();
};

}  // namespace game
