/*
 * Checks a trigger that switches lists of objects on and off, raises an event, and runs two
 * delayed steps each time it is enabled. The fixture places the trigger at the origin with one
 * hidden object to reveal; the tests set further fields, then move bodies in and out or switch the
 * trigger itself off and on.
 */
#include "game/gameplay/task_manager.h"

#include <gtest/gtest.h>

#include "trigger_world.h"

namespace game {
namespace {

class TaskManagerTest : public testing::TriggerWorldTest {
  protected:
    TaskManagerTest() : task(PlaceTrigger<TaskManager>("Task", 0)) {
        guards = &MakeObject("Guards", false);
        task.enableObjs = {guards};
    }

    TaskManager& task;
    engine::Object* guards = nullptr;
};

TEST_F(TaskManagerTest, ThePlayerEnteringSwitchesTheListsAndRaisesTheEvent) {
    engine::Object& oldPart = MakeObject("OldPart");
    task.disableObjs = {&oldPart};
    int raised = 0;
    task.useEvent = true;
    task.Task.AddListener([&] { ++raised; });
    // A body that is not the player enters first, to show that it neither switches the list nor
    // raises the event.
    MoveTo(MakeBody("Cart", "Untagged"), 0);
    EXPECT_FALSE(guards->ActiveSelf());
    EXPECT_EQ(raised, 0);
    WalkPlayerTo(0);
    EXPECT_TRUE(guards->ActiveSelf());
    EXPECT_FALSE(oldPart.ActiveSelf());
    EXPECT_EQ(raised, 1);
}

TEST_F(TaskManagerTest, WithExitInteractionAnyColliderLeavingSwitchesTheEnabledObjectsOff) {
    task.exitInteraction = true;
    engine::Object& wolf = MakeBody("Wolf", "Enemy");
    MoveTo(wolf, 0);
    WalkPlayerTo(0);
    ASSERT_TRUE(guards->ActiveSelf());
    // The player is still inside. Entering is filtered by tag but leaving is not, so the wolf's
    // exit alone switches the guards off.
    MoveTo(wolf, -20);
    EXPECT_FALSE(guards->ActiveSelf());
}

TEST_F(TaskManagerTest, WithoutExitInteractionLeavingChangesNothing) {
    WalkPlayerTo(0);
    WalkPlayerTo(-30);
    EXPECT_TRUE(guards->ActiveSelf());
}

TEST_F(TaskManagerTest, BothTimedStepsSwitchOnAfterTheirDelaysOnEveryEnabling) {
    world->RunFrames(1);  // the steps of its first enabling, with nothing wired yet
    engine::Object& first = MakeObject("First", false);
    engine::Object& second = MakeObject("Second", false);
    auto& firstBox = MakeObject("FirstBox").AddComponent<engine::BoxCollider>();
    auto& secondBox = MakeObject("SecondBox").AddComponent<engine::BoxCollider>();
    firstBox.SetEnabled(false);
    secondBox.SetEnabled(false);
    task.invokeEnableTime = 1;
    task.invokeEnableObjs = {&first};
    task.invokeBoxCollider = {&firstBox};
    task.invokeDisableTime = 2;
    task.invokeDisableObjs = {&second};
    task.invokeNonBoxCollider = {&secondBox};

    // The delays are counted from an enabling, so the trigger is switched off and on now that its
    // fields are set.
    task.GetGameObject().SetActive(false);
    task.GetGameObject().SetActive(true);
    // Checks fall on either side of each delay: at 0.95 seconds nothing has happened, at 1.05 only
    // the first step has, and at 2.05 both have.
    Seconds(0.95);
    EXPECT_FALSE(first.ActiveSelf());
    Seconds(0.1);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(firstBox.IsEnabled());
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_FALSE(secondBox.IsEnabled());
    Seconds(1);
    EXPECT_TRUE(second.ActiveSelf()) << "the second step switches on too";
    EXPECT_TRUE(secondBox.IsEnabled());

    // Both objects are hidden again, so only a new run of the steps can bring them back; 2.1
    // seconds covers both delays.
    first.SetActive(false);
    second.SetActive(false);
    task.GetGameObject().SetActive(false);
    task.GetGameObject().SetActive(true);
    Seconds(2.1);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(second.ActiveSelf());
}

}  // namespace
}  // namespace game
