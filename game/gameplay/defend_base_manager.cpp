/*
 * Runs an endless chain of enemy waves. The HUD's game start event leads to GameStarted, which
 * sets the first wave's size and starts the SpawnWave routine; each pass of that routine has
 * SpawnOne create an enemy and add it to currenteEnemiesInWave. Deaths come back through
 * EnemyKilled, which takes the enemy off that list, and once the list is empty CalculateNextWave
 * raises the size and starts the routine again. The live list and enemiesInCurrentWave are the
 * state shared by the spawning and the killing side.
 */
#include "game/gameplay/defend_base_manager.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/audio_manager.h"
#include "game/gameplay/enemy_spawner.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/time_menu_manager.h"
#include "game/player/gameplay_instruction.h"
#include "game/player/player_ui_manager.h"

namespace game {

namespace {

// The panel's live instance, or the HUD's own reference while the controls are still hidden
// (their instance registers only once they are first shown).
PlayerUIManager* ControlPanel() {
    if (PlayerUIManager* panel = PlayerUIManager::instance.Get()) return panel;
    HudMenuManager* hud = HudMenuManager::instance.Get();
    return hud ? hud->playerUI.Get() : nullptr;
}

void HideLockOnButton() {
    PlayerUIManager* panel = ControlPanel();
    if (engine::Object* button = panel ? panel->lockOnButton.Get() : nullptr) {
        button->SetActive(false);
    }
}

}  // namespace

void DefendBaseManager::Reflect(engine::TypeBuilder<DefendBaseManager>& t) {
    t.Field("normalEnemies", &DefendBaseManager::normalEnemies);
    t.Field("gaintEnemies", &DefendBaseManager::gaintEnemies);
    t.Field("runningEnemies", &DefendBaseManager::runningEnemies);
    t.Field("enemySpawnPoints", &DefendBaseManager::enemySpawnPoints);
    t.Field("currenteEnemiesInWave", &DefendBaseManager::currenteEnemiesInWave);
    t.Field("enemiesKilledCounter", &DefendBaseManager::enemiesKilledCounter);
    t.Field("enemiesInWaveOne", &DefendBaseManager::enemiesInWaveOne);
    t.Field("enemiesInCurrentWave", &DefendBaseManager::enemiesInCurrentWave);
    t.Field("waveCounter", &DefendBaseManager::waveCounter);
    t.Field("killedReward", &DefendBaseManager::killedReward);
    t.Method("GameStarted", &DefendBaseManager::GameStarted);
    // The name SpawnWave is bound to the starter, because the routine itself has to go through
    // StartCoroutine to run.
    t.Method("SpawnWave", &DefendBaseManager::StartSpawnWave);
    t.Method("EnemyKilled", &DefendBaseManager::EnemyKilled);
    t.Method("CheckForWaveComplete", &DefendBaseManager::CheckForWaveComplete);
    t.Method("CalculateNextWave", &DefendBaseManager::CalculateNextWave);
}

void DefendBaseManager::Awake() {
    instance = this;
}

void DefendBaseManager::OnEnable() {
    waveCounter = 1;
    // The event is static and the lambda holds this, so the token is kept for OnDisable to remove
    // the subscription. Otherwise a later game start would still call into this manager.
    gameStart_ = HudMenuManager::onGameStart.Add([this] { GameStarted(); });
    HideLockOnButton();
}

void DefendBaseManager::OnDisable() {
    HudMenuManager::onGameStart.Remove(gameStart_);
    gameStart_ = 0;
}

void DefendBaseManager::GameStarted() {
    // The level's set-up offers lock-on again after this manager hid it; waves are fought
    // without it.
    HideLockOnButton();
    ShowMessage("Enemy Rush Wave " + std::to_string(waveCounter));
    // Set before the routine starts, since the routine reads it to know how many enemies to send.
    enemiesInCurrentWave = enemiesInWaveOne;
    StartSpawnWave();
}

void DefendBaseManager::StartSpawnWave() {
    StartCoroutine(SpawnWave());
}

engine::Routine DefendBaseManager::SpawnWave() {
    co_await engine::WaitForSeconds{2.0f};
    int i = 0;
    // Each routine has its own i but reads the shared size. If one has sent a single enemy of 3
    // when the size grows to 5, it sends four more, and the newly started routine sends five of
    // its own.
    while (i < enemiesInCurrentWave) {
        co_await engine::WaitForSeconds{GetWorld().GetRandom().Range(1.5f, 2.0f)};
        SpawnOne();
        // Counts attempts, not enemies: a SpawnOne that gives up with an error still uses up one
        // place in the wave.
        ++i;
    }
}

// Takes a kind from 1 to 3 and returns a pointer into one of the template lists, or null when all
// three are empty. The pointer holds only as long as that list is not changed.
const DefendBaseManager::Template* DefendBaseManager::PickTemplate(int kind) {
    // The order here has to match the kind numbers, the names below and the log text in SpawnOne:
    // 1 normal, 2 running, 3 giant.
    const std::vector<Template>* lists[] = {&normalEnemies, &runningEnemies, &gaintEnemies};
    const std::vector<Template>* list = lists[kind - 1];
    if (list->empty()) {
        // A mode may leave a kind out; another kind takes its turn rather than a gap in the wave.
        static const char* const kNames[] = {"normalEnemies", "runningEnemies", "gaintEnemies"};
        // Kind 3 uses bit 1 << 3 = 8. Once it is set, further draws of that empty kind fall back
        // without another warning.
        const unsigned bit = 1u << kind;
        if ((warnedEmptyKinds_ & bit) == 0) {
            warnedEmptyKinds_ |= bit;
            engine::LogWarning("{}: {} is empty; another kind comes instead", Describe(),
                               kNames[kind - 1]);
        }
        // The search goes in list order, so an empty giant list is replaced by the normal enemies
        // if there are some, and otherwise by the running ones.
        auto filled = std::find_if(std::begin(lists), std::end(lists),
                                   [](const std::vector<Template>* l) { return !l->empty(); });
        if (filled == std::end(lists)) return nullptr;
        list = *filled;
    }
    return &engine::At(*list, GetWorld().GetRandom().Range(0, static_cast<int>(list->size())));
}

void DefendBaseManager::SpawnOne() {
    engine::Random& random = GetWorld().GetRandom();
    // The upper bound is left out, so this draws 1, 2 or 3, just what PickTemplate can index.
    const int kind = random.Range(1, 4);
    engine::LogInfo("{}", kind == 1 ? "Normal Enemy" : kind == 2 ? "Running Enemy" : "Gaint Enemy");
    const Template* enemyTemplate = PickTemplate(kind);
    if (enemyTemplate == nullptr) {
        engine::LogError("{}: no enemy templates at all; the wave sends nobody", Describe());
        return;
    }
    if (enemySpawnPoints.empty()) {
        engine::LogError("{}: no enemySpawnPoints; the wave sends nobody", Describe());
        return;
    }
    engine::Object* point =
        engine::At(enemySpawnPoints, random.Range(0, static_cast<int>(enemySpawnPoints.size())))
            .Get();
    if (point == nullptr) {
        engine::LogError("{}: a spawn point is missing; that enemy is not sent", Describe());
        return;
    }
    // Checked before Instantiate, so an unusable template costs one enemy and not the rest of the
    // wave.
    if (!*enemyTemplate) {
        engine::LogError("{}: enemy template \"{}\" does not load; that enemy is not sent",
                         Describe(), enemyTemplate->Path());
        return;
    }
    engine::Object& enemy = GetWorld().Instantiate(
        *enemyTemplate, point->GetTransform().GetPosition(), point->GetTransform().GetRotation());
    if (EnemySpawner* spawner = point->GetComponent<EnemySpawner>()) {
        spawner->DecidePath(&enemy);
    } else {
        engine::LogWarning("{}: spawn point {} has no EnemySpawner; the enemy stands still",
                           Describe(), point->GetName());
    }
    // An enemy without a path is listed as well, so the wave does not count as beaten until that
    // one is dead too.
    currenteEnemiesInWave.push_back(&enemy);
}

void DefendBaseManager::EnemyKilled(engine::Object* enemy) {
    auto found = std::find_if(currenteEnemiesInWave.begin(), currenteEnemiesInWave.end(),
                              [enemy](const ObjectRef& live) { return live.Get() == enemy; });
    // An empty ref in the list would compare equal to a null enemy; the null test keeps such a
    // call from counting as a kill.
    if (enemy != nullptr && found != currenteEnemiesInWave.end()) {
        ++enemiesKilledCounter;
        if (engine::Object* reward = killedReward.Get()) {
            if (auto* animator = reward->GetComponentInChildren<engine::Animator>(true)) {
                animator->SetTrigger("Play");
            }
        }
        currenteEnemiesInWave.erase(found);
    }
    CheckForWaveComplete();
}

void DefendBaseManager::CheckForWaveComplete() {
    // Looks only at the enemies alive now, not at those still to be sent, so a wave can be over
    // before its last enemy has appeared.
    if (currenteEnemiesInWave.empty()) CalculateNextWave();
}

void DefendBaseManager::CalculateNextWave() {
    ++waveCounter;
    if (AudioManager* audio = AudioManager::instance.Get()) audio->Play_WaveSound();
    ShowMessage("Intruders Wave " + std::to_string(waveCounter));
    if (HudMenuManager* hud = HudMenuManager::instance.Get(); hud && hud->timeMenu) {
        hud->timeMenu->ResetTimeAfterWave();
    }
    // Adds 1 or 2, as 3 is left out: a first wave of 3 is followed by one of 4 or 5. The size must
    // grow before the routine below starts.
    enemiesInCurrentWave += GetWorld().GetRandom().Range(1, 3);
    StartSpawnWave();
}

void DefendBaseManager::ShowMessage(const std::string& text) {
    HudMenuManager* hud = HudMenuManager::instance.Get();
    if (GameplayInstruction* line = hud ? hud->instructionPopup.Get() : nullptr) {
        line->ShowInstruction(text);
    } else {
        engine::LogWarning("{}: no instruction line on the HUD for \"{}\"", Describe(), text);
    }
}

}  // namespace game
