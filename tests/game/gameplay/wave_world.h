// A small wave game in a headless world: the game's HUD canvas (level timer on a timed level of
// 59 s, instruction line, end screen, control panel); the sound service; the wave manager
// with two spawn points, each with two paths towards the base's last point; and wave enemy
// templates (head, body and legs zones, an effects child, a health bar) built in code.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "game/gameplay/damage_manager.h"
#include "game/gameplay/defend_base_manager.h"
#include "game/gameplay/hud_menu_manager.h"
#include "game/gameplay/time_menu_manager.h"
#include "game/player/gameplay_instruction.h"
#include "temp_dir.h"

namespace game::testing {

inline constexpr const char* kZombieDeathClip = "audio/zombie_death.wav";
inline constexpr const char* kWaveClip = "audio/next_wave.wav";

// Metres from the spawn points to the base: walkers take half a minute to get there.
inline constexpr float kBaseDistance = 40;

struct EnemyShape {
    DefendBaseEnemyType type = DefendBaseEnemyType::SimpleEnemy;
    DeathType death = DeathType::Animation;
    int maxHealth = 100;
    float speed = 1.5f;
    // The warrior figure as child "Figure" carries the animator and the zones on its head,
    // chest and left thigh, instead of a bare animator on the root and zones beside it.
    bool figure = false;
};

// A wave enemy template: root "Enemy" with its mover, agent, animator and DamageManager;
// children "Head" (zone 0), "Body" (zone 1), "Legs" (zone 2), each a trigger box on the HitZone
// layer (or the figure with them, see EnemyShape); "FX"; "HealthCanvas" with the sliders "Sub"
// and "Health".
engine::AssetRef<engine::Prefab> EnemyTemplate(const EnemyShape& shape);

// A ragdoll template: root "Ragdoll" with children "Head", "Body" (which has "Arm"), "Legs".
engine::AssetRef<engine::Prefab> RagdollTemplate();

class WaveWorldTest : public ::testing::Test {
  public:
    WaveWorldTest();
    ~WaveWorldTest() override;

    // An enemy made from a template at `x` metres along the walk, not by the wave manager; one
    // frame runs so it starts.
    engine::Object& PlaceEnemy(const EnemyShape& shape = {}, float x = 0);
    // The briefing's play: the game starts, then one frame runs.
    void StartGame();
    void Seconds(double seconds);
    double Now();
    int Voices(const char* clip);
    // Seconds left on the level clock.
    float TimeLeft() const { return timer->tempTime; }

    TempDir dir;
    CoreWorld world{dir.Path()};
    engine::LogCapture log;
    HudMenuManager* hud = nullptr;
    TimeMenuManager* timer = nullptr;
    GameplayInstruction* instruction = nullptr;
    DefendBaseManager* waves = nullptr;
    engine::Object* gameOverMenu = nullptr;
    engine::Object* lockOnButton = nullptr;
    engine::Object* base = nullptr;

  private:
    void Build();
};

}  // namespace game::testing
