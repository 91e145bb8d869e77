// The wave modes' content as the game ships it: every enemy template carries what a wave enemy
// needs and fits its kind, and each mode's world sends them from three spawn points along paths
// that end in its base, over ground the navigation mesh covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/scene/asset_ref.h"
#include "engine/scene/prefab.h"
#include "game/gameplay/damage_manager.h"
#include "game/gameplay/defend_base_manager.h"
#include "game/gameplay/enemy_last_point.h"
#include "game/gameplay/enemy_spawner.h"
#include "game/gameplay/hit_body.h"
#include "game/gameplay/level_manager.h"
#include "gameplay_world.h"
#include "kits/waypoints/waypoint_mover.h"
#include "kits/waypoints/waypoint_path.h"

namespace game {
namespace {

using testing::GameplayTest;

// Climbs the parent chain from `object` and counts `root` itself as a match. A null object skips
// the loop and gives false, so an unset reference fails the check instead of crashing.
bool IsBelow(const engine::Object* object, const engine::Object& root) {
    for (const engine::Object* o = object; o != nullptr; o = o->GetParent()) {
        if (o == &root) return true;
    }
    return false;
}

// An unknown name gives a negative index, which must be ruled out before indexing the parameters.
// A parameter of the right name but another type gives false too.
bool HasTrigger(const engine::AnimatorController& controller, const char* name) {
    const int index = controller.FindParameter(name);
    return index >= 0 && controller.parameters[index].type == engine::ParameterType::Trigger;
}

// One shipped prefab by its short name, with the kind and the death its DamageManager must carry.
struct TemplateCase {
    const char* name;
    DefendBaseEnemyType kind;
    DeathType death;
};

// Serves the TEST_P below and also plain TEST_F tests, which must not call GetParam, as there is
// no parameter outside TEST_P.
class WaveTemplateTest : public GameplayTest, public ::testing::WithParamInterface<TemplateCase> {
  protected:
    // Completes the path from the short name, so "zombie_giant_a" loads
    // prefabs/enemies/wave/zombie_giant_a.prefab.json, and places the copy unrotated at the
    // origin.
    engine::Object& Make(const std::string& name) {
        return world->Instantiate(
            engine::AssetRef<engine::Prefab>("prefabs/enemies/wave/" + name + ".prefab.json",
                                             &world->GetAssets()),
            glm::vec3(0), glm::quat(1, 0, 0, 0));
    }
};

TEST_P(WaveTemplateTest, TheTemplateCarriesEveryPartOfAWaveEnemy) {
    const TemplateCase& c = GetParam();
    engine::Object& enemy = Make(c.name);
    // One step lets the components start, since the current health and the slider values read
    // below are filled in from maxHealth at that point.
    world->Step();
    auto* damage = enemy.GetComponent<DamageManager>();
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->enemyType, c.kind);
    EXPECT_EQ(damage->deathType, c.death);
    EXPECT_EQ(damage->currentHealth, damage->maxHealth) << "full health at the start";
    EXPECT_GE(damage->deadBodyLifeTime, 2) << "the fall is seen before the body goes";
    EXPECT_GE(damage->increaseInTime, 1);
    // Works both ways: a runner without a body template fails, and so does an enemy with an
    // animation death that carries one.
    EXPECT_EQ(static_cast<bool>(damage->deadbody), c.death == DeathType::Ragdoll);

    // The bar and both sliders are the enemy's own, inside the copy.
    EXPECT_TRUE(IsBelow(damage->healthCanvas.Get(), enemy));
    ASSERT_NE(damage->healthSlider.Get(), nullptr);
    ASSERT_NE(damage->subHealthSlider.Get(), nullptr);
    EXPECT_TRUE(IsBelow(&damage->healthSlider->GetGameObject(), enemy));
    // The two must be separate sliders because they show different values just after a blow, when
    // only one of them has dropped.
    EXPECT_NE(damage->healthSlider.Get(), damage->subHealthSlider.Get());
    EXPECT_FALSE(damage->healthSlider->interactable) << "a bar, not a control";
    EXPECT_EQ(damage->healthSlider->GetValue(), damage->maxHealth);

    auto* mover = enemy.GetComponent<kits::WaypointMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(damage->mavMove.Get(), mover);
    auto* agent = enemy.GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    // Agent and mover each store a speed, so a change to one in a prefab has to be made in the
    // other.
    EXPECT_FLOAT_EQ(agent->speed, mover->speed);

    // Head 0, torso 1, legs 2: trigger colliders on the hit-zone layer, under the enemy, each
    // finding this enemy's damage.
    std::multiset<int> zones;
    for (HitBody* zone : enemy.GetComponentsInChildren<HitBody>()) {
        zones.insert(zone->suffix);
        auto* collider = zone->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << zone->Describe();
        EXPECT_TRUE(collider->isTrigger) << zone->Describe();
        EXPECT_EQ(collider->layer, engine::Layers::HitZone) << zone->Describe();
        EXPECT_EQ(zone->damageManage.Get(), damage) << zone->Describe();
    }
    // The multiset keeps duplicates, so an enemy with two heads fails here, where a plain set
    // would hide the repeat. A missing or extra zone fails as well.
    EXPECT_EQ(zones, (std::multiset<int>{0, 1, 2}));

    auto* animator = enemy.GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(damage->_animator.Get(), animator);
    const engine::AnimatorController* controller = animator->controller.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(HasTrigger(*controller, "Death"));
    EXPECT_TRUE(HasTrigger(*controller, "hit"));
    // A state the controller lacks has a negative index, so zero or more means that it exists.
    EXPECT_GE(controller->FindState("death"), 0);
    // Giants never crawl (a leg blow only costs them health); the others drop to the crawl.
    EXPECT_EQ(controller->FindState("crawl") >= 0, c.kind != DefendBaseEnemyType::GaintEnemy);
}

// Two modes, three kinds and two looks make 12 templates, and the runners are the ones with a
// ragdoll death. The short name becomes the end of the test's name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Templates, WaveTemplateTest,
    ::testing::Values(
        TemplateCase{"intruder_walker_a", DefendBaseEnemyType::SimpleEnemy, DeathType::Animation},
        TemplateCase{"intruder_walker_b", DefendBaseEnemyType::SimpleEnemy, DeathType::Animation},
        TemplateCase{"intruder_runner_a", DefendBaseEnemyType::RunningEnemy, DeathType::Ragdoll},
        TemplateCase{"intruder_runner_b", DefendBaseEnemyType::RunningEnemy, DeathType::Ragdoll},
        TemplateCase{"intruder_giant_a", DefendBaseEnemyType::GaintEnemy, DeathType::Animation},
        TemplateCase{"intruder_giant_b", DefendBaseEnemyType::GaintEnemy, DeathType::Animation},
        TemplateCase{"zombie_walker_a", DefendBaseEnemyType::SimpleEnemy, DeathType::Animation},
        TemplateCase{"zombie_walker_b", DefendBaseEnemyType::SimpleEnemy, DeathType::Animation},
        TemplateCase{"zombie_runner_a", DefendBaseEnemyType::RunningEnemy, DeathType::Ragdoll},
        TemplateCase{"zombie_runner_b", DefendBaseEnemyType::RunningEnemy, DeathType::Ragdoll},
        TemplateCase{"zombie_giant_a", DefendBaseEnemyType::GaintEnemy, DeathType::Animation},
        TemplateCase{"zombie_giant_b", DefendBaseEnemyType::GaintEnemy, DeathType::Animation}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares the body template with the enemy by joint names first, on a copy made by hand, and only
// then kills the enemy to see it hidden.
TEST_F(WaveTemplateTest, ARagdollDeathLeavesABodyPosedAsTheEnemyFell) {
    engine::Object& enemy = Make("zombie_runner_a");
    enemy.GetTransform().SetPosition({3, 0, 4});
    world->RunSeconds(0.3);
    auto* damage = enemy.GetComponent<DamageManager>();
    // Every joint of the body has its match on the enemy, so the pose copy reaches them all.
    engine::Object& body =
        world->Instantiate(damage->deadbody, glm::vec3(0), glm::quat(1, 0, 0, 0));
    int joints = 0;
    // The lambda receives itself as `self` because it has no name of its own to recurse by. A body
    // part without a namesake under the matching enemy part is skipped together with its whole
    // subtree, so one renamed spine joint also loses the joints above it from the count.
    const auto walk = [&](auto&& self, engine::Object& bodyPart,
                          engine::Object& enemyPart) -> void {
        for (engine::Object* child : bodyPart.Children()) {
            auto match =
                std::find_if(enemyPart.Children().begin(), enemyPart.Children().end(),
                             [&](engine::Object* o) { return o->GetName() == child->GetName(); });
            if (match == enemyPart.Children().end()) continue;
            ++joints;
            self(self, *child, **match);
        }
    };
    walk(walk, body, enemy);
    // The two roots are not counted. This is a lower bound, so a body with more joints passes too.
    EXPECT_GE(joints, 18) << "hips, spine, chest, neck, head, both arms and legs";
    EXPECT_TRUE(body.GetComponentsInChildren<HitBody>().empty())
        << "a body must not reach the base's last point";

    // One blow to the torso has to kill, so raising this runner's health above what such a blow
    // takes would break the check below.
    damage->ApplyDamage(1);
    world->Step();
    EXPECT_FALSE(enemy.ActiveSelf());
}

// Within each mode the kinds differ as a player sees them: runners quicker than walkers,
// giants slower and bigger and tougher.
TEST_F(WaveTemplateTest, RunnersAreQuickerAndGiantsSlowerBiggerAndTougher) {
    // Compares within one mode and one look, so a walker "a" is measured against the runner and
    // giant "a". No frame is run, because speed, scale and maxHealth are read as the prefab stores
    // them.
    for (const char* mode : {"intruder", "zombie"}) {
        for (const char* look : {"a", "b"}) {
            const std::string suffix = std::string("_") + look;
            engine::Object& walker = Make(std::string(mode) + "_walker" + suffix);
            engine::Object& runner = Make(std::string(mode) + "_runner" + suffix);
            engine::Object& giant = Make(std::string(mode) + "_giant" + suffix);
            const auto speed = [](engine::Object& o) {
                return o.GetComponent<kits::WaypointMover>()->speed;
            };
            // This is the figure's y scale with its parents' scales multiplied in, not a height in
            // metres, so it compares sizes only between figures modelled equally tall.
            const auto height = [](engine::Object& o) {
                return o.GetComponentInChildren<engine::Animator>()
                    ->GetTransform()
                    .GetLossyScale()
                    .y;
            };
            const auto health = [](engine::Object& o) {
                return o.GetComponent<DamageManager>()->maxHealth;
            };
            // The bounds are strict: with a walker at speed 1 the runner must exceed 2 and the
            // giant stay below 1, and a giant's scale must exceed 1.2 times the walker's.
            EXPECT_GT(speed(runner), speed(walker) * 2) << mode << suffix;
            EXPECT_LT(speed(giant), speed(walker)) << mode << suffix;
            EXPECT_GT(height(giant), height(walker) * 1.2f) << mode << suffix;
            EXPECT_GT(health(giant), health(walker)) << mode << suffix;
        }
    }
}

// A scene, the mode number it is entered with, and the name of its level under "Levels/".
struct WorldCase {
    const char* scene;
    int mode;
    const char* level;
};

class WaveWorldContentTest : public GameplayTest,
                             public ::testing::WithParamInterface<WorldCase> {};

// Follows the level's wiring from the template lists through the reward and the gate to the spawn
// points and their paths. The game is not started, so the content is checked as the scene arrives.
// The ASSERT lines guard pointers and counts that later lines rely on.
TEST_P(WaveWorldContentTest, SpawnPointsPathsAndBaseFitTogetherOnTheMesh) {
    const WorldCase& c = GetParam();
    Arrive(c.scene, c.mode, 0);
    engine::Object& level = Get(std::string("Levels/") + c.level);
    ASSERT_TRUE(level.ActiveInHierarchy());
    auto* waves = level.GetComponent<DefendBaseManager>();
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(Level().levelType, LevelType::WarriorWithoutHorse);
    ASSERT_NE(Level().playerInsPos.Get(), nullptr);

    // Each template list holds only its own kind.
    const auto kinds = [&](const std::vector<DefendBaseManager::Template>& list,
                           DefendBaseEnemyType kind) {
        // ASSERT inside a lambda leaves only the lambda, which therefore has to return void. An
        // empty list is reported as a failure, but the test goes on with the next list.
        ASSERT_FALSE(list.empty());
        for (const auto& t : list) {
            // Made 50 below the level and destroyed at once, so these copies stay clear of the
            // gate and do not pile up in the world.
            engine::Object& enemy =
                world->Instantiate(t, glm::vec3(0, -50, 0), glm::quat(1, 0, 0, 0));
            EXPECT_EQ(enemy.GetComponent<DamageManager>()->enemyType, kind) << t.Path();
            world->DestroyImmediate(enemy);
        }
    };
    kinds(waves->normalEnemies, DefendBaseEnemyType::SimpleEnemy);
    kinds(waves->runningEnemies, DefendBaseEnemyType::RunningEnemy);
    kinds(waves->gaintEnemies, DefendBaseEnemyType::GaintEnemy);

    // The kill reward plays on "Play".
    ASSERT_NE(waves->killedReward.Get(), nullptr);
    auto* reward = waves->killedReward->GetComponent<engine::Animator>();
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->controller.Get(), nullptr);
    EXPECT_TRUE(HasTrigger(*reward->controller.Get(), "Play"));

    auto* base = level.GetComponentInChildren<EnemyLastPoint>();
    ASSERT_NE(base, nullptr);
    auto* gate = base->GetComponent<engine::BoxCollider>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->isTrigger);
    // Works in the gate's local space, so a rotated gate is handled. Height is ignored because the
    // waypoints lie on the ground. The box is taken as centred on its object: a size of 4 along x
    // accepts local x from -2 to 2.
    const auto insideGate = [&](glm::vec3 p) {
        const glm::vec3 local = base->GetTransform().InverseTransformPoint(p);
        const glm::vec3 half = gate->size * 0.5f;
        return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
    };

    engine::NavMesh* mesh = world->GetSystem<engine::NavigationSystem>()->GetNavMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_GE(waves->enemySpawnPoints.size(), 3u);
    for (const auto& point : waves->enemySpawnPoints) {
        auto* spawner = point->GetComponent<EnemySpawner>();
        ASSERT_NE(spawner, nullptr) << point->GetName();
        EXPECT_GE(spawner->pathManagers.size(), 2u) << point->GetName();
        const glm::vec3 start = point->GetTransform().GetPosition();
        for (const auto& path : spawner->pathManagers) {
            const std::string name = point->GetName() + " " + path->GetGameObject().GetName();
            // Must hold before Waypoint(0) is read below. Three points also give at least two legs
            // to walk.
            ASSERT_GE(path->Count(), 3) << name;
            EXPECT_LT(glm::distance(path->Waypoint(0)->GetTransform().GetPosition(), start), 3)
                << name << ": the path starts where its enemies appear";
            // The walk goes on through the gate, so every walker crosses the base's last point.
            bool crossed = false;
            for (int i = 0; i < path->Count(); ++i) {
                const glm::vec3 p = path->Waypoint(i)->GetTransform().GetPosition();
                glm::vec3 onMesh;
                // Asks whether the mesh has a point within 0.5 of the waypoint. The point found is
                // not used, only the answer.
                EXPECT_TRUE(mesh->SamplePosition(p, 0.5f, &onMesh)) << name << " waypoint " << i;
                // The first waypoint has no leg leading to it, and past this line i - 1 is a valid
                // index.
                if (i == 0) continue;
                const glm::vec3 from = path->Waypoint(i - 1)->GetTransform().GetPosition();
                // Halfway along each leg the ground is walkable too.
                EXPECT_TRUE(mesh->SamplePosition((from + p) * 0.5f, 0.5f, &onMesh))
                    << name << " leg " << i;
                // Samples the leg in steps of a twentieth, so a leg of 10 is tested every 0.5, and
                // the gate has to be deeper than one step for a hit to be certain. Testing the
                // waypoints alone would miss a gate that lies between two of them. `|=` keeps a
                // hit from an earlier leg.
                for (float u = 0; u <= 1; u += 0.05f) crossed |= insideGate(from + (p - from) * u);
            }
            EXPECT_TRUE(crossed) << name;
        }
    }
}

TEST_P(WaveWorldContentTest, TheFirstEnemyComesOutAndWalksItsPathTowardsTheBase) {
    const WorldCase& c = GetParam();
    Arrive(c.scene, c.mode, 0);
    StartGame();
    // By now exactly one enemy must be out. Changing the delay before the first enemy or between
    // enemies can upset the count below.
    RunSeconds(4.5);
    auto* waves = Get(std::string("Levels/") + c.level).GetComponent<DefendBaseManager>();
    ASSERT_EQ(waves->currenteEnemiesInWave.size(), 1u);
    engine::Object& enemy = *waves->currenteEnemiesInWave.front();
    auto* base = Get(std::string("Levels/") + c.level).GetComponentInChildren<EnemyLastPoint>();
    // Straight-line distance, read anew on each call. A path that bends gains less here than the
    // enemy has walked.
    const auto distance = [&] {
        return glm::distance(enemy.GetTransform().GetPosition(),
                             base->GetTransform().GetPosition());
    };
    // Taken before the 8 seconds of walking, so an enemy that starts 40 away has to end less than
    // 37 away.
    const float before = distance();
    RunSeconds(8);
    // Even the slowest giant covers some metres; none stands still off the mesh.
    EXPECT_LT(distance(), before - 3);
    EXPECT_TRUE(enemy.GetComponent<kits::WaypointMover>()->IsMoving());
}

// The level's name becomes the end of the test's name, so it must be unique in this list and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Worlds, WaveWorldContentTest,
                         ::testing::Values(WorldCase{"DefendTheBase", 4, "DefendTheBase"},
                                           WorldCase{"ZombieMode", 5, "ZombieMode"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
}  // namespace game
