/*
 * Checks an animator's triggers, parameters, recorded state and reflected methods in a small world
 * of its own. A trigger's lifetime is counted in frames, so the trigger tests put their writes and
 * reads in a probe's Update and then run whole frames. The remaining tests run no frames and call
 * the animator directly, or through the type registry as a scene event would.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/core/world.h"
#include "engine/reflection/argument.h"
#include "engine/reflection/registry.h"

namespace engine {
namespace {

// Runs a test's code inside Update, with the frame number, so reads happen within frames.
class FrameProbe : public Component {
  public:
    // Has to be set before a frame runs, since calling an empty std::function throws. Tests that
    // run no frames leave it empty.
    std::function<void(int frame)> onUpdate;
    void Update() override { onUpdate(GetWorld().GetTime().frameCount); }
};

// A fresh fixture is built for each test, so no trigger or parameter carries over. Both components
// sit on one object in `world`, and the raw pointers are good only while that object exists.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        RegisterAnimationTypes();
        Object& body = world.CreateObject("Enemy");
        animator = &body.AddComponent<Animator>();
        probe = &body.AddComponent<FrameProbe>();
    }

    World world;
    Animator* animator = nullptr;
    FrameProbe* probe = nullptr;
};

// Set in frame 1, read once in frame `GetParam()`.
class AnimatorUnreadTrigger : public AnimatorTest, public ::testing::WithParamInterface<int> {};

TEST_P(AnimatorUnreadTrigger, LastsThroughTheNextFrameOnly) {
    const int readFrame = GetParam();
    bool seen = false;
    probe->onUpdate = [&](int frame) {
        if (frame == 1) animator->SetTrigger("Death");
        if (frame == readFrame) seen = animator->GetTrigger("Death");
    };
    world.RunFrames(4);
    // An unread trigger lasts for the frame that set it and one more: set in frame 1, it is seen
    // in frames 1 and 2 and gone in 3 and 4.
    EXPECT_EQ(seen, readFrame <= 2);
}

INSTANTIATE_TEST_SUITE_P(ReadFrames, AnimatorUnreadTrigger, ::testing::Values(1, 2, 3, 4));

TEST_F(AnimatorTest, ReadingConsumesTheTriggerAtTheEndOfThatFrame) {
    std::vector<bool> reads;
    probe->onUpdate = [&](int frame) {
        if (frame == 1) {
            animator->SetTrigger("Play");
            reads.push_back(animator->GetTrigger("Play"));
            reads.push_back(animator->GetTrigger("Play"));  // same frame: still set
        } else {
            reads.push_back(animator->GetTrigger("Play"));
        }
    };
    world.RunFrames(3);
    // Two reads come from frame 1 and one each from frames 2 and 3. An unread trigger would still
    // be set in frame 2, so the first false shows that reading is what used it up.
    EXPECT_EQ(reads, (std::vector<bool>{true, true, false, false}));
}

TEST_F(AnimatorTest, SettingAgainRearmsAndResetClears) {
    std::vector<bool> reads;
    probe->onUpdate = [&](int frame) {
        if (frame == 1 || frame == 2) animator->SetTrigger("Play");
        if (frame == 3) animator->ResetTrigger("Play");
        // The read comes after the set or reset of the same frame, so frame 2 records true and
        // frame 3 false; frame 1 records nothing.
        if (frame >= 2) reads.push_back(animator->GetTrigger("Play"));
    };
    world.RunFrames(3);
    EXPECT_EQ(reads, (std::vector<bool>{true, false}));
    EXPECT_FALSE(animator->GetTrigger("Never"));
}

TEST_F(AnimatorTest, ParametersReadBackAndDefaultToZero) {
    // The fixture assigns no controller, so a parameter needs no declaration before it is set, and
    // a name that was never set reads as false or 0.
    animator->SetBool("IsBowEquiped", true);
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Combo", 3);
    EXPECT_TRUE(animator->GetBool("IsBowEquiped"));
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Combo"), 3);
    EXPECT_FALSE(animator->GetBool("Other"));
    EXPECT_EQ(animator->GetFloat("Other"), 0);
    EXPECT_EQ(animator->GetInteger("Other"), 0);
    animator->SetBool("IsBowEquiped", false);
    EXPECT_FALSE(animator->GetBool("IsBowEquiped"));
}

TEST_F(AnimatorTest, PlayAndLookAtAreRecordedForTheFrontend) {
    EXPECT_EQ(animator->GetCurrentStateName(), "");
    animator->Play("Idle");
    animator->SetLookAtWeight(1);
    animator->SetLookAtPosition({1, 2, 3});
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetLookAtWeight(), 1);
    EXPECT_EQ(animator->GetLookAtPosition(), glm::vec3(1, 2, 3));
}

TEST_F(AnimatorTest, SceneEventsCanSetTriggersAndPlayStates) {
    const TypeInfo* type = Registry::Get().Find("Animator");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("enabled"), nullptr);
    // The reflected calls take their target as the Component base. They act on the same instance
    // that the direct getters then read.
    Component* self = animator;
    type->FindMethod("Play")->Invoke(self, Argument("Run"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
    type->FindMethod("SetTrigger")->Invoke(self, Argument("Play"));
    EXPECT_TRUE(animator->GetTrigger("Play"));
}

}  // namespace
}  // namespace engine
