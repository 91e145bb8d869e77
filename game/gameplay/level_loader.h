// Picks the one level object of a gameplay scene to play: the stored mode and story level (or a
// fixed level while testing) decide which inactive object is switched on, and the start is
// reported to analytics.
#pragma once

#include <optional>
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

    // What analytics hears of a start: the event with its "level_index", then a named event.
    struct StartReport {
        std::string eventName;
        std::string levelIndex;
        std::string namedEvent;
        bool operator==(const StartReport&) const = default;
    };

    static void Reflect(engine::TypeBuilder<LevelLoader>& t);

    void Start() override;

    // The report of a start in `mode` with story level index `storyLevel` stored; none for the
    // modes that start nothing here.
    static std::optional<StartReport> ReportOf(int mode, int storyLevel);

  private:
    // Activates levels[index]; false (and a warning) when there is no such level.
    bool ActivateLevel(int index);
    static void Send(const StartReport& report);
};

}  // namespace game
