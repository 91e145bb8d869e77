/*
 * Checks the intent that input and AI hand to a body, and the component that carries it. Write
 * stores an intent and Take hands it out: held controls follow the latest write, while presses
 * gather across writes and are given out once. On a fixed step the component passes the same
 * intent to every reader on the body, in their step order, together with shared requests that an
 * earlier reader can change for a later one.
 */
#include "kits/controller/character_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_types.h"
#include "kits/controller/register_controller_types.h"

namespace kits {
namespace {

TEST(ControlIntentTest, EveryFlagSurvivesAPackRoundTripOnItsOwnBit) {
    // Pointers to members let one loop set and read each flag by turn. A new flag has to be added
    // here by hand to be covered.
    bool ControlIntent::*flags[] = {
        &ControlIntent::sprint,       &ControlIntent::crouch, &ControlIntent::block,
        &ControlIntent::aim,          &ControlIntent::jump,   &ControlIntent::lightAttack,
        &ControlIntent::heavyAttack,  &ControlIntent::fire,   &ControlIntent::lockOn,
        &ControlIntent::switchTarget, &ControlIntent::mount,  &ControlIntent::interact,
    };
    uint16_t seen = 0;
    for (auto flag : flags) {
        ControlIntent one;
        one.*flag = true;
        uint16_t bits = one.PackButtons();
        // Exactly one bit per flag; together with the overlap check below, this gives the twelve
        // flags twelve separate bits of the sixteen.
        EXPECT_EQ(__builtin_popcount(bits), 1);
        EXPECT_EQ(seen & bits, 0) << "two flags share a bit";
        seen = static_cast<uint16_t>(seen | bits);

        ControlIntent back;
        back.UnpackButtons(bits);
        // Not only must the flag come back, the eleven others must stay false.
        for (auto other : flags) EXPECT_EQ(back.*other, other == flag);
    }
    // All flags at once, which would show any that disturb each other when packed together.
    ControlIntent all;
    all.UnpackButtons(seen);
    EXPECT_EQ(all.PackButtons(), seen);
}

class CharacterControlTest : public ::testing::Test {
  protected:
    CharacterControlTest() {
        engine::RegisterEngineTypes();
        RegisterControllerTypes();
    }
    engine::World world;
    CharacterControl& control = world.CreateObject("Body").AddComponent<CharacterControl>();
};

TEST_F(CharacterControlTest, APressWaitsForTheNextStepAndIsActedOnOnce) {
    ControlIntent tap;
    tap.jump = true;
    tap.equipSlot = 3;
    control.Write(tap);
    // A later write in the same frame without the press must not cancel it.
    control.Write(ControlIntent{});

    ControlIntent first = control.Take();
    EXPECT_TRUE(first.jump);
    EXPECT_EQ(first.equipSlot, 3);
    ControlIntent second = control.Take();
    EXPECT_FALSE(second.jump);
    // -1 stands for no slot asked for; a slot number is used up by Take just like a press.
    EXPECT_EQ(second.equipSlot, -1);
}

TEST_F(CharacterControlTest, HeldControlsAndMovementFollowTheLatestWrite) {
    ControlIntent run;
    run.move = {0, 1};
    run.sprint = true;
    control.Write(run);
    // The empty write clears sprint and move, unlike a jump, which would have outlived it.
    control.Write(ControlIntent{});
    ControlIntent taken = control.Take();
    EXPECT_FALSE(taken.sprint);
    EXPECT_EQ(taken.move, glm::vec2(0, 0));

    control.Write(run);
    control.Take();
    // Held controls stay until a controller says otherwise.
    EXPECT_TRUE(control.Take().sprint);
}

// Records what it was handed, and asks the movement to slow down when it shapes the step.
class RecordingReader : public engine::Component, public IntentReader {
  public:
    int order = kShapesStep;
    std::vector<std::string>* log = nullptr;
    std::string name;
    int StepOrder() const override { return order; }
    void OnIntentStep(const ControlIntent& intent, BodyRequests& requests, float) override {
        // The scale is logged before this reader changes it, so the entry shows what earlier
        // readers left. Times ten as a whole number keeps the text simple: 1 becomes 10 and 0.5
        // becomes 5.
        log->push_back(name + (intent.jump ? " jump" : " -") + " scale " +
                       std::to_string(static_cast<int>(requests.speedScale * 10)));
        if (order == kShapesStep) requests.speedScale = 0.5f;
    }
};

TEST_F(CharacterControlTest, EachStepHandsOnePressToEveryReaderInStepOrder) {
    std::vector<std::string> log;
    auto& body = control.GetGameObject();
    // The mover is added first and still has to run second, so the order must come from StepOrder
    // and not from the order of adding.
    auto& mover = body.AddComponent<RecordingReader>();
    mover.order = IntentReader::kMovesBody;
    mover.name = "move";
    mover.log = &log;
    auto& combat = body.AddComponent<RecordingReader>();
    combat.name = "combat";
    combat.log = &log;

    ControlIntent tap;
    tap.jump = true;
    control.Write(tap);
    // One fixed step per 1/30 s frame at the default 0.02 s step.
    world.GetTime().fixedDeltaTime = 1.0f / 30;
    world.Step(1.0 / 30);
    world.Step(1.0 / 30);
    // The jump reaches both readers in the first step and neither in the second. Combat sees 10
    // again in the second step, so the scale of 0.5 does not carry over from one step to the next.
    EXPECT_EQ(log, (std::vector<std::string>{"combat jump scale 10", "move jump scale 5",
                                             "combat - scale 10", "move - scale 5"}));
}

}  // namespace
}  // namespace kits
