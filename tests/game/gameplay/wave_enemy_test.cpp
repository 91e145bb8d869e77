// A wave enemy's hit zones, damage table, crawl and both kinds of death, and the base's last
// point, in the small wave game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/gameplay/damage_manager.h"
#include "game/gameplay/enemy_spawner.h"
#include "game/gameplay/hit_body.h"
#include "kits/controller/arrow.h"
#include "kits/controller/character_control.h"
#include "kits/controller/control_intent.h"
#include "kits/controller/hit_receiver.h"
#include "kits/controller/player_input.h"
#include "kits/waypoints/waypoint_mover.h"
#include "wave_world.h"

namespace game::testing {
namespace {

using Type = DefendBaseEnemyType;

// Searches direct children only, so deeper parts need chained calls, as in SliderValue. The first
// of several namesakes wins. A missing name throws, which fails the test with a readable message
// instead of handing back a null to dereference.
engine::Object& ChildNamed(engine::Object& parent, const std::string& name) {
    for (engine::Object* child : parent.Children()) {
        if (child->GetName() == name) return *child;
    }
    throw std::runtime_error("no child " + name + " under " + parent.GetName());
}

// Does not check for null, so the enemy must carry the component on its own object, not on a
// child. Mover below relies on the same.
DamageManager& Damage(engine::Object& enemy) {
    return *enemy.GetComponent<DamageManager>();
}

kits::WaypointMover& Mover(engine::Object& enemy) {
    return *enemy.GetComponent<kits::WaypointMover>();
}

// Reads one bar by name: "Health" drops with the blow itself, while "Sub" still shows the old
// value at that moment.
float SliderValue(engine::Object& enemy, const char* name) {
    return ChildNamed(ChildNamed(enemy, "HealthCanvas"), name)
        .GetComponent<engine::Slider>()
        ->GetValue();
}

class WaveEnemyTest : public WaveWorldTest {
  protected:
    // Sets the enemy walking one of the left spawn point's paths.
    void Walk(engine::Object& enemy) {
        // Index 0 is the left spawn point, and at() throws if the world has no spawn points.
        waves->enemySpawnPoints.at(0)->GetComponent<EnemySpawner>()->DecidePath(&enemy);
    }
};

// One blow at an enemy with 300 health. `healthLeft` is what remains, so 150 means that the blow
// took 150, and `crawls` tells whether it also starts the crawl.
struct DamageRow {
    const char* name;
    Type type;
    int suffix;
    int healthLeft;  // from 300
    bool crawls;
};

// A giant loses 150 to a head blow and 100 to the other numbers, even the unknown 7. A simple
// enemy loses 100 to head or body and 50 to the legs, which also sets it crawling, and nothing to
// the unknown 3 or -1. The runner rows follow the simple enemy's numbers.
const DamageRow kDamageTable[] = {
    {"GiantHead", Type::GaintEnemy, 0, 150, false},
    {"GiantBody", Type::GaintEnemy, 1, 200, false},
    {"GiantLegsDoNotCrawl", Type::GaintEnemy, 2, 200, false},
    {"GiantUnknownZone", Type::GaintEnemy, 7, 200, false},
    {"NormalHead", Type::SimpleEnemy, 0, 200, false},
    {"NormalBody", Type::SimpleEnemy, 1, 200, false},
    {"NormalLegsCrawl", Type::SimpleEnemy, 2, 250, true},
    {"NormalUnknownZone", Type::SimpleEnemy, 3, 300, false},
    {"NormalNegativeZone", Type::SimpleEnemy, -1, 300, false},
    {"RunnerHead", Type::RunningEnemy, 0, 200, false},
    {"RunnerLegsCrawl", Type::RunningEnemy, 2, 250, true},
    {"RunnerUnknownZone", Type::RunningEnemy, 5, 300, false},
};

TEST_F(WaveEnemyTest, EachBlowTakesTheHealthOfTheDamageTableAndPlaysTheHitSound) {
    for (const DamageRow& row : kDamageTable) {
        SCOPED_TRACE(row.name);
        // A fresh enemy for each row keeps one row's damage out of the next. With 300 health none
        // of them dies, since the heaviest blow takes 150.
        engine::Object& enemy = PlaceEnemy({row.type, DeathType::Animation, 300});
        Walk(enemy);
        // Counted before the blow, so voices left over from earlier rows do not matter.
        const int sounds = Voices(kZombieDeathClip);
        Damage(enemy).ApplyDamage(row.suffix);
        EXPECT_EQ(Damage(enemy).currentHealth, row.healthLeft);
        EXPECT_EQ(SliderValue(enemy, "Health"), static_cast<float>(row.healthLeft));
        // The second bar has not moved, because no frame has run since the blow.
        EXPECT_EQ(SliderValue(enemy, "Sub"), 300.0f);
        EXPECT_EQ(Mover(enemy).HasCrawled(), row.crawls);
        // Holds for the rows without damage too: the sound does not depend on the health taken.
        EXPECT_EQ(Voices(kZombieDeathClip), sounds + 1);
        EXPECT_FALSE(Damage(enemy).deadAnimation);
        world->DestroyImmediate(enemy);
    }
}

TEST_F(WaveEnemyTest, StartFillsHealthAndBothBarsFromMaxHealth) {
    // 240 differs from the 100 that PlaceEnemy gives by default, so a bar or a health value that
    // ignored maxHealth would show up.
    engine::Object& enemy = PlaceEnemy({Type::SimpleEnemy, DeathType::Animation, 240});
    EXPECT_EQ(Damage(enemy).currentHealth, 240);
    for (const char* bar : {"Sub", "Health"}) {
        SCOPED_TRACE(bar);
        auto* slider =
            ChildNamed(ChildNamed(enemy, "HealthCanvas"), bar).GetComponent<engine::Slider>();
        EXPECT_EQ(slider->maxValue, 240.0f);
        EXPECT_EQ(slider->GetValue(), 240.0f);
    }
    EXPECT_EQ(Damage(enemy)._animator.Get(), enemy.GetComponent<engine::Animator>());
}

TEST_F(WaveEnemyTest, ALegHitCrawlsOnceAndASecondLegHitKillsWithoutCrawlingAgain) {
    engine::Object& enemy = PlaceEnemy();
    Walk(enemy);
    Seconds(0.5);
    ASSERT_TRUE(Mover(enemy).IsMoving());

    // The default enemy has 100 health and a leg blow takes 50, so the first leaves 50 and a
    // crawling enemy, and the second ends at 0.
    Damage(enemy).ApplyDamage(2);
    EXPECT_EQ(Damage(enemy).currentHealth, 50);
    EXPECT_TRUE(Mover(enemy).HasCrawled());
    EXPECT_TRUE(Mover(enemy).IsPaused());
    // Long enough for the pause to end and the walk to go on at the crawl speed of 0.6.
    Seconds(3);
    EXPECT_TRUE(Mover(enemy).IsMoving()) << "crawls on after the pause";
    EXPECT_FLOAT_EQ(Mover(enemy).speed, 0.6f);

    Damage(enemy).ApplyDamage(2);
    EXPECT_EQ(Damage(enemy).currentHealth, 0);
    EXPECT_TRUE(Damage(enemy).deadAnimation);
    EXPECT_FALSE(Mover(enemy).IsMoving());
    EXPECT_FALSE(ChildNamed(enemy, "HealthCanvas").ActiveSelf());
    const glm::vec3 fallen = enemy.GetTransform().GetPosition();
    // Stays within the 2 seconds before the body is removed, so the enemy still exists when its
    // position is read. The positions are compared exactly, so even a small drift fails.
    Seconds(1.5);
    EXPECT_FALSE(Mover(enemy).IsPaused());
    EXPECT_EQ(enemy.GetTransform().GetPosition(), fallen) << "a dead enemy crawls no further";
}

TEST_F(WaveEnemyTest, AGiantWith300HealthLosesHalfToTheHeadAndDiesOnTheThirdHit) {
    // After the head and the legs, 300 - 150 - 100 leaves 50. The last blow then kills wherever it
    // lands, as the head takes 150 and the body or legs 100; the check is for zero or less because
    // these exceed the 50 left.
    for (int last : {0, 1, 2}) {
        SCOPED_TRACE(last);
        engine::Object& enemy = PlaceEnemy({Type::GaintEnemy, DeathType::Animation, 300});
        // The Ref turns false once its object is destroyed, so it can still be asked after the
        // removal, when the plain reference `enemy` must not be used.
        engine::Ref<engine::Object> alive(&enemy);
        Damage(enemy).ApplyDamage(0);
        EXPECT_EQ(Damage(enemy).currentHealth, 150);
        Damage(enemy).ApplyDamage(2);
        EXPECT_EQ(Damage(enemy).currentHealth, 50);
        EXPECT_FALSE(Damage(enemy).deadAnimation);
        Damage(enemy).ApplyDamage(last);
        EXPECT_LE(Damage(enemy).currentHealth, 0);
        EXPECT_TRUE(Damage(enemy).deadAnimation);
        Seconds(2.1);
        EXPECT_FALSE(alive) << "removed after its lifetime";
    }
}

TEST_F(WaveEnemyTest, AnAnimationDeathSetsDeathAndRemovesTheEnemyAfterItsLifetime) {
    engine::Object& enemy = PlaceEnemy();
    engine::Ref<engine::Object> alive(&enemy);
    // A head blow takes 100, which is all of the default health.
    Damage(enemy).ApplyDamage(0);
    EXPECT_TRUE(enemy.GetComponent<engine::Animator>()->GetTrigger("Death"));
    EXPECT_TRUE(enemy.ActiveSelf()) << "it falls where it stood";
    // The lifetime is 2 seconds: the enemy is still there at 1.9 and gone at 2.1, which leaves six
    // frames of margin on either side.
    Seconds(1.9);
    EXPECT_TRUE(alive);
    Seconds(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(WaveEnemyTest, OnTheWarriorFigureTheZonesFindTheEnemyAndItCrawlsAndFalls) {
    EnemyShape shape;
    // With a figure the animator sits on the child "Figure" instead of the enemy's own object, so
    // the DamageManager has to find it further down.
    shape.figure = true;
    engine::Object& enemy = PlaceEnemy(shape);
    auto* animator = ChildNamed(enemy, "Figure").GetComponent<engine::Animator>();
    ASSERT_EQ(Damage(enemy)._animator.Get(), animator);
    const auto zones = enemy.GetComponentsInChildren<HitBody>();
    ASSERT_EQ(zones.size(), 3u);
    for (HitBody* zone : zones) EXPECT_EQ(zone->damageManage.Get(), &Damage(enemy));
    Walk(enemy);
    Damage(enemy).ApplyDamage(2);
    // Gives the animator time to pass through its transition into the crawl state before the name
    // is read.
    Seconds(1.5);
    EXPECT_EQ(animator->GetCurrentStateName(), "crawl");
    Damage(enemy).ApplyDamage(2);
    // Long enough to enter the death state, yet well inside the lifetime, after which the animator
    // would be gone.
    Seconds(0.3);
    EXPECT_EQ(animator->GetCurrentStateName(), "death");
}

TEST_F(WaveEnemyTest, ARagdollDeathHidesTheEnemyAtOnceAndRemovesBothAfterTheLifetime) {
    engine::Object& enemy = PlaceEnemy({Type::SimpleEnemy, DeathType::Ragdoll}, 2);
    Damage(enemy).deadbody = RagdollTemplate();
    // The turn, the place at x = 2 and the shifted head give the enemy a pose of its own, so a
    // ragdoll left in its template pose cannot match by chance.
    enemy.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    engine::Object& head = ChildNamed(enemy, "Head");
    head.GetTransform().localPosition = {0.2f, 1.6f, 0.1f};
    // Fetched before the blow, because the death moves it to another parent, where a search under
    // the enemy would no longer find it.
    engine::Object& fx = ChildNamed(enemy, "FX");
    engine::Ref<engine::Object> alive(&enemy);

    Damage(enemy).ApplyDamage(1);
    EXPECT_FALSE(enemy.ActiveSelf()) << "deactivated at once";
    ASSERT_NE(fx.GetParent(), &enemy) << "the effects go with the ragdoll";
    // ApplyDamage does not hand back the ragdoll, so the test reaches it through the new parent of
    // the effects.
    engine::Object& ragdoll = *fx.GetParent();
    engine::Ref<engine::Object> body(&ragdoll);
    // rfind with position 0 can match only at the start, so this is a prefix test that allows for
    // something added to the copy's name.
    EXPECT_EQ(ragdoll.GetName().rfind("Ragdoll", 0), 0u);
    EXPECT_EQ(ragdoll.GetTransform().GetPosition(), enemy.GetTransform().GetPosition());
    const glm::vec3 headAt = head.GetTransform().GetPosition();
    const glm::vec3 ragdollHeadAt = ChildNamed(ragdoll, "Head").GetTransform().GetPosition();
    EXPECT_NEAR(ragdollHeadAt.x, headAt.x, 1e-4f);
    EXPECT_NEAR(ragdollHeadAt.y, headAt.y, 1e-4f);
    EXPECT_NEAR(ragdollHeadAt.z, headAt.z, 1e-4f);

    // The enemy is inactive by now but must still be removed on time, so its countdown may not
    // depend on its being active. The ragdoll has the same 2 seconds.
    Seconds(1.9);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(body);
    Seconds(0.2);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(body);
}

TEST_F(WaveEnemyTest, ARagdollDeathWithoutARagdollStillHidesAndRemovesTheEnemy) {
    // No deadbody is set here. The death has to run to its end all the same, with a warning, or
    // the enemy would stay in play.
    engine::Object& enemy = PlaceEnemy({Type::SimpleEnemy, DeathType::Ragdoll});
    engine::Ref<engine::Object> alive(&enemy);
    Damage(enemy).ApplyDamage(0);
    EXPECT_FALSE(enemy.ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a deadbody template"));
    Seconds(2.1);
    EXPECT_FALSE(alive);
}

TEST_F(WaveEnemyTest, BlowsAfterDeathOnlyPlayTheHitSound) {
    StartGame();
    engine::Object& enemy = PlaceEnemy();
    Damage(enemy).ApplyDamage(0);
    Seconds(0.1);
    // Read 0.1 seconds after the death, so the first bonus is already included. From here the
    // clock should lose just the next 0.1 seconds.
    const float left = TimeLeft();
    const int sounds = Voices(kZombieDeathClip);
    // Both calls reach an enemy that is already dead. Each plays the sound, hence two more voices,
    // but neither may start the death again.
    Damage(enemy).ApplyDamage(0);
    Damage(enemy).Dead();
    EXPECT_EQ(Voices(kZombieDeathClip), sounds + 2);
    Seconds(0.1);
    EXPECT_NEAR(TimeLeft(), left - 0.1f, 0.03f) << "no second time bonus";
    EXPECT_EQ(waves->waveCounter, 2) << "one wave check for one death";
}

TEST_F(WaveEnemyTest, EachDeathGivesTheLevelClockTheEnemysBonusSeconds) {
    StartGame();
    Seconds(10);
    engine::Object& enemy = PlaceEnemy();
    // With a bonus of 5 and 0.1 seconds run, the clock must end 4.9 higher. The tolerance of 0.03
    // is just under two frames.
    Damage(enemy).increaseInTime = 5;
    const float before = TimeLeft();
    Damage(enemy).ApplyDamage(1);
    Seconds(0.1);
    EXPECT_NEAR(TimeLeft(), before + 5 - 0.1f, 0.03f);
}

TEST_F(WaveEnemyTest, TheCopyPosesMatchingChildrenByNameAndTakesTheEffectsAlong) {
    engine::Object& src = world->CreateObject("Src");
    engine::Object& dst = world->CreateObject("Dst");
    src.GetTransform().SetPosition({4, 0, 2});
    engine::Object& arm = world->CreateObject("Arm", &src);
    arm.GetTransform().localPosition = {0.5f, 1.2f, 0};
    arm.GetTransform().localRotation = glm::angleAxis(1.0f, glm::vec3(0, 0, 1));
    engine::Object& hand = world->CreateObject("Hand", &arm);
    hand.GetTransform().localPosition = {0, 0.6f, 0};
    engine::Object& fx = world->CreateObject("FX", &src);
    engine::Object& dstArm = world->CreateObject("Arm", &dst);
    engine::Object& dstHand = world->CreateObject("Hand", &dstArm);
    engine::Object& unmatched = world->CreateObject("Tail", &dst);
    unmatched.GetTransform().localPosition = {0, 0, -1};

    // The placed enemy only supplies an object to call the method on and belongs to neither
    // hierarchy. Arm and Hand have namesakes at the same depth under `dst`, while Tail has none
    // under `src`.
    Damage(PlaceEnemy()).CopyTransformsRecurse(src, dst);

    EXPECT_EQ(dst.GetTransform().GetPosition(), src.GetTransform().GetPosition());
    for (auto [copy, original] : {std::pair{&dstArm, &arm}, std::pair{&dstHand, &hand}}) {
        SCOPED_TRACE(original->GetName());
        const glm::vec3 a = copy->GetTransform().GetPosition();
        const glm::vec3 b = original->GetTransform().GetPosition();
        EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f);
        // The dot product of two unit quaternions is 1 when they are equal, so this compares the
        // whole rotation in one number.
        EXPECT_NEAR(
            glm::dot(copy->GetTransform().GetRotation(), original->GetTransform().GetRotation()),
            1.0f, 1e-4f);
    }
    EXPECT_EQ(fx.GetParent(), &dst);
    EXPECT_EQ(unmatched.GetTransform().localPosition, glm::vec3(0, 0, -1)) << "left as it was";
}

TEST_F(WaveEnemyTest, TheEffectsStayWhenNoChildOfTheRagdollMatches) {
    engine::Object& src = world->CreateObject("Src");
    engine::Object& dst = world->CreateObject("Dst");
    engine::Object& fx = world->CreateObject("FX", &src);
    world->CreateObject("Other", &dst);
    // "Other" has no namesake under `src`, and without a match the effects must keep their old
    // parent.
    Damage(PlaceEnemy()).CopyTransformsRecurse(src, dst);
    EXPECT_EQ(fx.GetParent(), &src);
}

TEST_F(WaveEnemyTest, AZoneFindsTheNearestDamageManagerUpItsParents) {
    engine::Object& enemy = PlaceEnemy();
    for (const char* zone : {"Head", "Body", "Legs"}) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(ChildNamed(enemy, zone).GetComponent<HitBody>()->damageManage.Get(),
                  &Damage(enemy));
    }
}

// A mode number, and whether an arrow that hits a zone in that mode costs the enemy health.
struct ArrowRow {
    int mode;
    bool reaches;
};

const ArrowRow kArrowModes[] = {{1, false}, {2, false}, {3, false}, {4, true}, {5, true}};

TEST_F(WaveEnemyTest, AnArrowStrikesAZoneOnlyInTheWaveModes) {
    for (const ArrowRow& row : kArrowModes) {
        SCOPED_TRACE(row.mode);
        PlayerPrefsManager::SetMode(row.mode);
        log.Clear();
        engine::Object& enemy = PlaceEnemy({Type::SimpleEnemy, DeathType::Animation, 300}, 10);
        engine::Object& shot = world->CreateObject("Arrow");
        // Starts at head height, 4 back along z. At a speed of 40 it covers that in 0.1 seconds,
        // well within the 0.3 run below.
        shot.GetTransform().SetPosition({10, 1.7f, -4});
        auto& arrow = shot.AddComponent<kits::Arrow>();
        kits::HitInfo blow;
        blow.attackerTeam = kits::Team::Player;
        // The enemy does not lose this 40: the zone's number decides, so the head takes 100 and
        // leaves 200.
        blow.damage = 40;
        arrow.Launch({0, 0, 40}, blow);
        Seconds(0.3);
        // The arrow sticks in the head in every row, so untouched health means that the mode
        // ignored the blow, not that the shot missed.
        ASSERT_EQ(arrow.StuckIn(), &ChildNamed(enemy, "Head"));
        const std::string line =
            "OnHit: PlayerPrefsManager.GetMode() == " + std::to_string(row.mode);
        EXPECT_EQ(log.Contains(line), row.reaches);
        EXPECT_EQ(Damage(enemy).currentHealth, row.reaches ? 200 : 300);
        world->DestroyImmediate(enemy);
    }
}

// The side that lands a leg blow on an enemy with 300 health, and the health left: 250 when it
// counts, 300 when it does not.
struct MeleeRow {
    const char* name;
    kits::Team side;
    int healthLeft;
};

TEST_F(WaveEnemyTest, AMeleeBlowStrikesAZoneWhenThePlayersSideLandsIt) {
    const MeleeRow rows[] = {{"Player", kits::Team::Player, 250},
                             {"Enemy", kits::Team::Enemy, 300}};
    for (const MeleeRow& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Object& enemy = PlaceEnemy({Type::SimpleEnemy, DeathType::Animation, 300});
        engine::Collider& legs = *ChildNamed(enemy, "Legs").GetComponent<engine::Collider>();
        kits::HitInfo blow;
        blow.source = kits::HitSource::Melee;
        blow.attackerTeam = row.side;
        blow.collider = &legs;
        // Gives 1 for both sides, so the result tells that the blow was delivered, not that it
        // cost any health.
        EXPECT_EQ(kits::DeliverHit(legs, blow), 1);
        EXPECT_EQ(Damage(enemy).currentHealth, row.healthLeft);
        world->DestroyImmediate(enemy);
    }
}

TEST_F(WaveEnemyTest, ThePlayersSwordSwingStrikesOneZoneOfTheEnemyAhead) {
    engine::Object& player =
        world->Instantiate(engine::AssetRef<engine::Prefab>("prefabs/characters/player.prefab.json",
                                                            &world->GetAssets()),
                           {0, 0.05f, -1.4f}, glm::quat(1, 0, 0, 0));
    // Driven here instead of by the devices.
    player.GetComponent<kits::PlayerInput>()->SetEnabled(false);
    auto& control = *player.GetComponent<kits::CharacterControl>();
    EnemyShape shape{Type::SimpleEnemy, DeathType::Animation, 300};
    shape.figure = true;
    engine::Object& enemy = PlaceEnemy(shape);
    // Writes the intent again before each step, at 60 steps a second. The attack and the slot are
    // cleared after the first frame, so they act as a single press however long the hold lasts.
    // The intent is passed by value, which leaves the caller's copy as it was.
    auto hold = [&](kits::ControlIntent intent, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            control.Write(intent);
            world->Step();
            intent.lightAttack = false;
            intent.equipSlot = -1;
        }
    };
    kits::ControlIntent arm;
    arm.equipSlot = 4;
    // Gives the equipping a second to finish before the swing is asked for.
    hold(arm, 1);
    kits::ControlIntent swing;
    swing.lightAttack = true;
    hold(swing, 1.5);
    // Which zone the blade meets is left open: head or body costs 100, the legs 50. A loss of 150
    // or more would mean that one swing struck several zones.
    const int lost = 300 - Damage(enemy).currentHealth;
    EXPECT_TRUE(lost == 100 || lost == 50) << "lost " << lost;
}

TEST_F(WaveEnemyTest, AZoneWithoutADamageManagerWarnsOnceAndTakesNoHarm) {
    engine::Object& loose = world->CreateObject("Loose");
    auto& zone = loose.AddComponent<HitBody>();
    // Lets the zone start and search its parents, where it finds no DamageManager.
    world->Step();
    // Hit twice, because the zone must remember that it has warned and neither repeat the warning
    // nor crash on the missing manager.
    zone.OnHit();
    zone.OnHit();
    int warnings = 0;
    for (const auto& entry : log.Entries()) {
        // The condition adds 0 or 1, so this counts only warnings with that text and passes over
        // other log entries.
        warnings += entry.level == engine::LogLevel::Warning &&
                    entry.text.find("without a DamageManager") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace game::testing
