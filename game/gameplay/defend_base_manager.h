// The wave modes' controller (defend the base, zombie rush): from the start of the game it
// announces each wave and sends its enemies one by one from random spawn points along random
// paths; when every enemy of a wave is dead the next, larger wave follows, without end. The
// kills it counts are what the end screen pays for.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/reflection/type_builder.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"

namespace game {

class DefendBaseManager : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    using Template = engine::AssetRef<engine::Prefab>;

    // The controller of the scene being played.
    static inline engine::Ref<DefendBaseManager> instance;

    std::vector<Template> normalEnemies;
    std::vector<Template> gaintEnemies;
    std::vector<Template> runningEnemies;
    // Each carries an EnemySpawner with the paths that start there.
    std::vector<ObjectRef> enemySpawnPoints;
    // Live enemies of the current wave.
    std::vector<ObjectRef> currenteEnemiesInWave;
    // Wave enemies killed in this game; the wave result pays for each.
    int enemiesKilledCounter = 0;
    int enemiesInWaveOne = 3;
    int enemiesInCurrentWave = 0;
    // The wave being fought, from 1.
    int waveCounter = 0;
    // A reward effect whose animator is told "Play" at every kill.
    ObjectRef killedReward;

    static void Reflect(engine::TypeBuilder<DefendBaseManager>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void GameStarted();
    // Creates the current wave's enemies, one every 1.5 to 2 s after a 2 s lead. It compares
    // its count with enemiesInCurrentWave before each enemy, so a wave started while an earlier
    // one still spawns makes both go on to the new size.
    engine::Routine SpawnWave();
    // A wave enemy died (also one the manager did not create; only its own count as kills).
    void EnemyKilled(engine::Object* enemy);
    void CheckForWaveComplete();
    void CalculateNextWave();

  private:
    void StartSpawnWave();
    void ShowMessage(const std::string& text);
    // One enemy of a kind drawn at random, at a random spawn point, walking one of its paths.
    void SpawnOne();
    const Template* PickTemplate(int kind);

    engine::StaticEvent<>::Token gameStart_ = 0;
    // Kinds already reported as having no templates (bit 1 << kind), so a wave does not repeat it.
    unsigned warnedEmptyKinds_ = 0;
};

}  // namespace game
