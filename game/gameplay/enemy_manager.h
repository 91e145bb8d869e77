// The level's register of its live story enemies and its companions. Story enemies report their
// deaths here, and the last registered one falling wins a level that is not won by its
// checkpoint flags; a companion's or the player's death marks the level lost.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflection/event_list.h"
#include "engine/reflection/type_builder.h"

namespace game {

class EnemyManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;

    // The scene's register; the next scene's manager replaces it.
    static inline engine::Ref<EnemyManager> instance;
    // Raised after the last registered enemy has died. Static, so its subscribers stay across
    // scenes until they remove themselves.
    static inline engine::StaticEvent<> onEnemyDead{"EnemyManager.onEnemyDead"};

    std::vector<ObjectRef> currentEnemies;
    std::vector<ObjectRef> currentCompanion;
    int Waves = 0;
    // The level is won by its checkpoint flags, so an empty register does not win it.
    bool checkPoints = false;
    // Watch for `enemiesLeft` enemies remaining and raise afterEnemyDead instead of winning.
    bool CheckZeroEnemies = false;
    bool useEvent = false;
    int enemiesLeft = 0;
    engine::EventList afterEnemyDead;

    static void Reflect(engine::TypeBuilder<EnemyManager>& t);

    void Awake() override;

    void AddEnemy(engine::Ref<engine::Object> enemy);
    void AddCompanion(engine::Ref<engine::Object> companion);
    // An enemy died: a registered one leaves the register and counts toward the total kills;
    // every call, registered or not, then checks what the remaining count means.
    void EnemyKilled(engine::Object* enemy);
    // Both only mark the level lost; the death's own handling opens the end screen.
    void CompanionKilled(engine::Object* companion);
    void PlayerKilled();
    // For scene events: the level is won, the end screen opens 3 s later.
    void levelCompleteForEnemyManager();
    void SetCheckPoints(bool check);
    void OnZeroEnemies(bool check);

    bool IsRegisteredCompanion(const engine::Object& companion) const;

  private:
    void MarkLevelLost();
};

}  // namespace game
