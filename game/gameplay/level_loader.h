// Picks the one level object of a gameplay scene to play: the stored mode and story level (or a
// fixed level while testing) decide which inactive object is switched on, and the start is
// reported to analytics.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/type_builder.h"

namespace game {

class LevelLoader : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    int levelToLoad = 0;
    // Story-one level objects by 0-based level index.
    std::vector<ObjectRef> levels;
    ObjectRef teamBattle;
    ObjectRef defendTheBase;
    ObjectRef zombieMode;
    // Ignores the stored mode and level and plays `levelNumber` (1-based).
    bool testingGame = false;
    int levelNumber = 0;
    bool needSetMap = false;
    int setMapInt = 1;

    static void Reflect(engine::TypeBuilder<LevelLoader>& t);

    void Start() override;

  private:
    // Activates levels[index]; false (and a warning) when there is no such level.
    bool ActivateLevel(int index);
    void Report(const std::string& eventName, const std::string& levelIndex,
                const std::string& namedEvent);
};

}  // namespace game
