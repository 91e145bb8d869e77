/*
 * Builds a small shooting range and checks how hits clear it. A hit goes from the target's
 * collider to its prop, which decides whether it counts, recolours the target and has the handler
 * drop it from its list. When the list is empty the win flags are set at once, and the end screen
 * follows two seconds later. Most tests deliver hits directly, and one fires a real arrow to cover
 * the whole path.
 */
#include "game/player/training_level_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/prefab.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/player/training_prop.h"
#include "kits/controller/arrow.h"
#include "kits/controller/hit_receiver.h"
#include "trigger_world.h"

namespace game {
namespace {

using testing::TriggerWorldTest;

const engine::Color kFace{0.9f, 0.85f, 0.7f, 1};
const engine::Color kGreen{0, 1, 0, 1};

class TrainingRangeTest : public TriggerWorldTest {
  public:
    TrainingRangeTest() {
        {
            // Holds back the components' start-up until the block closes, so the range wakes with
            // its three targets already in place. The handler collects its children by itself, and
            // targets added after that could be missing from its list.
            auto hold = world->SuspendLifecycle();
            engine::Object& range = world->CreateObject("Range");
            range.GetTransform().SetPosition({0, 0, 20});
            handler = &range.AddComponent<TrainingLevelHandler>();
            for (float x : {-4.0f, 0.0f, 4.0f}) {
                engine::Object& target = world->CreateObject("Target", &range);
                target.GetTransform().SetPosition({x, 1.5f, 20});
                auto& box = target.AddComponent<engine::BoxCollider>();
                box.size = {1.2f, 1.2f, 0.2f};
                box.layer = engine::Layers::Environment;
                auto& look = target.AddComponent<engine::MeshRenderer>();
                engine::Material face;
                face.color = kFace;
                // The prop recolours the second material, so the face has to be at index 1, where
                // Face() reads it.
                look.materials = {engine::Material{}, face};
                target.AddComponent<TrainingProp>();
                targets.push_back(&target);
            }
        }
        world->RunFrames(1);
    }

    // A hit as the controller delivers it, on the target's collider.
    void Hit(engine::Object& target, kits::HitSource source = kits::HitSource::Arrow) {
        kits::HitInfo hit;
        hit.source = source;
        hit.attackerTeam = kits::Team::Player;
        kits::DeliverHit(*target.GetComponent<engine::BoxCollider>(), hit);
    }
    engine::Color Face(engine::Object& target) {
        return target.GetComponent<engine::MeshRenderer>()->materials[1].color;
    }

    TrainingLevelHandler* handler = nullptr;
    std::vector<engine::Object*> targets;
};

TEST_F(TrainingRangeTest, TheRangeListsEveryChildAndEachPropFindsItsRange) {
    EXPECT_EQ(handler->thisObject.Get(), &handler->GetGameObject());
    ASSERT_EQ(handler->currenteProps.size(), 3u);
    for (engine::Object* target : targets) {
        EXPECT_EQ(target->GetComponent<TrainingProp>()->trainingLevelHandler.Get(), handler);
    }
}

TEST_F(TrainingRangeTest, AnArrowTurnsATargetGreenAndTheLastOneWinsTwoSecondsLater) {
    Hit(*targets[0]);
    Hit(*targets[2]);
    EXPECT_EQ(Face(*targets[0]), kGreen);
    EXPECT_EQ(Face(*targets[1]), kFace);
    EXPECT_TRUE(log.Contains("OnHit: PlayerPrefsManager.GetMode() == 1"));
    // Longer than the two-second win delay, so a win called too early, with one target still
    // standing, would show here.
    Seconds(3);
    EXPECT_FALSE(EndScreenShown());
    EXPECT_FALSE(Constants::isPlayerWin);

    // The last one, by a real arrow from the firing line.
    auto& arrow = world->Instantiate(
        engine::AssetRef<engine::Prefab>("prefabs/weapons/arrow.prefab.json", &world->GetAssets()),
        glm::vec3(0, 1.6f, 12), glm::quat(1, 0, 0, 0));
    kits::HitInfo blow;
    blow.attackerTeam = kits::Team::Player;
    // From z = 12 to the target at z = 20 takes 8 / 40 = 0.2 s. The climb adds at most 2 * 0.2 =
    // 0.4 to the height of 1.6, giving 2.0, still under the target's top edge at 2.1.
    arrow.GetComponent<kits::Arrow>()->Launch({0, 2, 40}, blow);
    Seconds(0.5);
    EXPECT_EQ(Face(*targets[1]), kGreen);
    EXPECT_TRUE(handler->currenteProps.empty());
    EXPECT_TRUE(Constants::isLevelMode);
    EXPECT_TRUE(Constants::isPlayerWin);
    EXPECT_FALSE(EndScreenShown());
    // Brings the time since the launch to 2.3 s. The hit came at about 0.2 s, so the screen is due
    // at about 2.2 s.
    Seconds(1.8);
    EXPECT_TRUE(EndScreenShown());
}

TEST_F(TrainingRangeTest, ATargetThatCountsShowsItsHitMark) {
    engine::Object& mark = world->CreateObject("HitMark", targets[0]);
    mark.SetActive(false);
    targets[0]->GetComponent<TrainingProp>()->hitMark = &mark;
    Hit(*targets[0], kits::HitSource::Melee);
    EXPECT_FALSE(mark.ActiveSelf());
    Hit(*targets[0]);
    EXPECT_TRUE(mark.ActiveSelf());
}

TEST_F(TrainingRangeTest, AHitOnATargetAlreadyDownOnlyRunsTheWinCheckAgain) {
    Hit(*targets[0]);
    Hit(*targets[0]);
    // Three targets less one: the second hit found nothing more to remove.
    EXPECT_EQ(handler->currenteProps.size(), 2u);
    Hit(*targets[1]);
    Hit(*targets[2]);
    Seconds(2.1);
    ASSERT_TRUE(EndScreenShown());

    // The win is called again for every later hit.
    Constants::ClearAll();
    // With the flags cleared and the screen hidden, what is seen below can only come from the next
    // hit, although the list was empty before it.
    gameOverMenu->SetActive(false);
    Hit(*targets[2]);
    EXPECT_TRUE(Constants::isPlayerWin);
    Seconds(2.1);
    EXPECT_TRUE(EndScreenShown());
}

TEST_F(TrainingRangeTest, APropNotInTheListChangesNothingButChecks) {
    engine::Object& stray = world->CreateObject("Stray");
    handler->RemoveProp(&stray);
    // Null is accepted and treated like any object that is not in the list.
    handler->RemoveProp(nullptr);
    EXPECT_EQ(handler->currenteProps.size(), 3u);
    Seconds(2.1);
    EXPECT_FALSE(EndScreenShown());
}

struct HitCase {
    kits::HitSource source;
    int mode;
    bool counts;
};

TEST(TrainingRangeHits, OnlyArrowsInTheFirstStoryModeCount) {
    for (HitCase row :
         {HitCase{kits::HitSource::Arrow, 1, true}, HitCase{kits::HitSource::Melee, 1, false},
          HitCase{kits::HitSource::Arrow, 2, false}, HitCase{kits::HitSource::Arrow, 4, false}}) {
        SCOPED_TRACE(row.mode);
        // Deriving from the fixture gives every row a fresh scene inside a plain TEST. The empty
        // TestBody is needed only to make the class concrete. The framework does not run SetUp()
        // on such an object, so the scene has to come from the constructors.
        struct World : TrainingRangeTest {
            void TestBody() override {}
        } w;
        // The mode is looked up when the hit arrives, so it can be set after the range is built.
        PlayerPrefsManager::SetMode(row.mode);
        w.Hit(*w.targets[1], row.source);
        EXPECT_EQ(w.handler->currenteProps.size(), row.counts ? 2u : 3u);
        EXPECT_EQ(w.Face(*w.targets[1]), row.counts ? kGreen : kFace);
        EXPECT_EQ(w.log.Contains("OnHit: PlayerPrefsManager.GetMode() == 1"), row.counts);
    }
}

TEST_F(TrainingRangeTest, ATargetWithoutASecondMaterialIsReportedAndStillCounts) {
    // Takes away the face material at index 1. The prop must report that and still go on to leave
    // the list, or the level could never be won.
    targets[1]->GetComponent<engine::MeshRenderer>()->materials.resize(1);
    Hit(*targets[1]);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "second material"));
    EXPECT_EQ(handler->currenteProps.size(), 2u);
}

}  // namespace
}  // namespace game
