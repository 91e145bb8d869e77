// The description of one level, carried by its level object: how its clock runs, whether a cut
// scene comes first, whether the minimap and a horse are used, and where the player, the
// companions and the horses appear. When it starts it hands itself to the scene's HUD.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

enum class LevelType { WarriorWithoutHorse = 0, WarriorWithHorse = 1 };
enum class LevelMode { Timed = 0, Unlimited = 1 };

class LevelManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The level being played.
    static inline engine::Ref<LevelManager> instance;

    LevelMode levelMode = LevelMode::Timed;
    // The limit of a timed level, in seconds.
    float time = 59;
    bool haveCutScene = false;
    // No play button is offered while the cut scene runs.
    bool mustWatch = false;
    int cutSceneSkipTime = 4;
    std::vector<ObjectRef> cutSceneObjects;
    bool useMinimap = false;
    LevelType levelType = LevelType::WarriorWithoutHorse;
    ObjectRef playerInsPos;
    std::vector<ObjectRef> horseInsPositions;
    std::vector<ObjectRef> companionInsPosition;

    static void Reflect(engine::TypeBuilder<LevelManager>& t);

    void Awake() override;
    void Start() override;

    void CutSceneCompleted();
};

}  // namespace game
