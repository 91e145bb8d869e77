/*
 * Tests how pad bindings are parsed from JSON and how a feed turns pad state into named buttons
 * and axes. The parsing tests look at the bindings that survive and the problems reported. The
 * feed tests change a shared PadState, apply it for one frame, step the world, and then read
 * buttons from the input system and axes from the list Apply returned. Presses and releases are
 * edges between frames, so the order and number of Feed calls matter.
 */
#include "frontend/gamepad_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/json_file.h"

namespace frontend {
namespace {

// Callers that don't care about problems may leave the list out; they go to a local one. Text that
// isn't valid JSON throws, which fails the test.
GamepadBindings Parse(const char* text, std::vector<std::string>* problems = nullptr) {
    std::vector<std::string> ignored;
    return GamepadBindings::FromJson(nlohmann::json::parse(text), problems ? problems : &ignored);
}

TEST(GamepadBindings, TheShippedFileNamesEveryControlOfAPad) {
    std::vector<std::string> problems;
    nlohmann::json root;
    std::string error;
    ASSERT_TRUE(engine::ReadJsonFile(DUNMARROW_SOURCE_DIR "/assets/data/controller_bindings.json",
                                     "controller_bindings.json", &root, &error))
        << error;
    const GamepadBindings bindings = GamepadBindings::FromJson(root, &problems);
    // front() is evaluated only when the check fails, and then the list isn't empty.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(bindings.axes.size(), 4u);
    EXPECT_EQ(bindings.buttons.size(), 14u);
    EXPECT_EQ(bindings.triggers.size(), 2u);
    // The names the input bindings read a pad by.
    for (const auto& button : bindings.buttons) {
        // An assertion rather than an expectation, because front() below needs a name to exist.
        ASSERT_EQ(button.names.size(), 1u);
        EXPECT_EQ(button.names.front().rfind("Pad", 0), 0u) << button.names.front();
    }
}

TEST(GamepadBindings, SkipsUnknownControlsAndMalformedEntriesWithAProblemEach) {
    std::vector<std::string> problems;
    const GamepadBindings bindings = Parse(R"({
        "deadZone": 7,
        "axes": [{"stick": "leftx", "axis": "Horizontal"}, {"stick": "tail", "axis": "X"},
                 {"axis": "Vertical"}],
        "buttons": {"A": "Jump", "paddle9": "Attack", "b": 3},
        "triggers": {"leftx": "Aim", "righttrigger": ["Fire", "Attack"]}
    })",
                                           &problems);
    // The five are the stick "tail", the axis entry without a stick, the button "paddle9", the
    // number given for "b", and "leftx" used as a trigger. The dead zone of 7 is clamped without
    // adding a problem.
    EXPECT_EQ(problems.size(), 5u);
    EXPECT_FLOAT_EQ(bindings.deadZone, 0.95f) << "clamped";
    ASSERT_EQ(bindings.axes.size(), 1u);
    ASSERT_EQ(bindings.buttons.size(), 1u);
    EXPECT_EQ(bindings.buttons[0].button, PadButton::A) << "names are case-blind";
    ASSERT_EQ(bindings.triggers.size(), 1u);
    EXPECT_EQ(bindings.triggers[0].names, (std::vector<std::string>{"Fire", "Attack"}));
}

class GamepadFeedTest : public ::testing::Test {
  protected:
    // "Attack" is bound to both a button and a trigger on purpose, for the test of shared holds.
    // The scale of -1 turns the stick's y, which points down, into the game's, which points up.
    GamepadFeedTest()
        : feed(Parse(R"({
            "deadZone": 0.2, "triggerThreshold": 0.5,
            "axes": [{"stick": "leftx", "axis": "Horizontal"},
                     {"stick": "lefty", "axis": "Vertical", "scale": -1},
                     {"stick": "rightx", "axis": "Mouse X", "scale": 10, "perSecond": true}],
            "buttons": {"a": "Jump", "x": "Attack", "start": "Pause"},
            "triggers": {"righttrigger": ["Fire", "Attack"]}
          })")) {
        engine::AddDefaultSystems(world);
    }

    // Reads the axes of the latest Feed. A missing name fails the test but returns 0, so the
    // remaining checks still run.
    float Axis(const std::string& name) {
        for (const auto& [n, v] : last) {
            if (n == name) return v;
        }
        ADD_FAILURE() << "no axis " << name;
        return 0;
    }

    // One frame: the pad state goes to the input system first, then the step lets the world take
    // it in.
    void Feed(float seconds = 1.0f / 60) {
        last = feed.Apply(state, seconds, input());
        world.Step();
    }
    engine::InputSystem& input() { return engine::InputSystem::Of(world); }

    engine::World world;
    GamepadFeed feed;
    PadState state;
    std::vector<std::pair<std::string, float>> last;
};

TEST_F(GamepadFeedTest, ButtonsHoldTheirNamedInputs) {
    state.buttons[static_cast<int>(PadButton::A)] = true;
    Feed();
    EXPECT_TRUE(input().GetButtonDown("Jump"));
    EXPECT_EQ(input().LastDeviceUsed(), engine::InputDevice::Gamepad);
    // The button is still held, so the second frame keeps GetButton true but is no longer a press.
    Feed();
    EXPECT_TRUE(input().GetButton("Jump"));
    EXPECT_FALSE(input().GetButtonDown("Jump"));
    state.buttons[static_cast<int>(PadButton::A)] = false;
    Feed();
    EXPECT_TRUE(input().GetButtonUp("Jump"));
}

TEST_F(GamepadFeedTest, AnInputHeldByTwoControlsLetsGoWithTheLast) {
    state.buttons[static_cast<int>(PadButton::X)] = true;
    // The trigger counts as held at 0.8, above the threshold of 0.5, and holds "Fire" as well as
    // "Attack".
    state.axes[static_cast<int>(PadAxis::RightTrigger)] = 0.8f;
    Feed();
    EXPECT_TRUE(input().GetButton("Attack"));
    EXPECT_TRUE(input().GetButton("Fire"));
    state.buttons[static_cast<int>(PadButton::X)] = false;
    Feed();
    EXPECT_TRUE(input().GetButton("Attack")) << "the trigger still holds it";
    state.axes[static_cast<int>(PadAxis::RightTrigger)] = 0.3f;  // under the threshold
    Feed();
    EXPECT_TRUE(input().GetButtonUp("Attack"));
    EXPECT_TRUE(input().GetButtonUp("Fire"));
}

// The dead zone works on the stick's length, not on each axis, and the rest is stretched to reach
// 1. With 0.2, a tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The diagonal of 0.19 has length
// 0.2687, which becomes 0.0859, or 0.0607 on each axis; the one of 0.13 has length 0.184 and stays
// at zero.
TEST_F(GamepadFeedTest, SticksHaveARoundDeadZoneAndReachFullTilt) {
    struct Case {
        glm::vec2 stick;  // SDL's: y down
        glm::vec2 move;   // the game's: y up
    };
    const Case cases[] = {
        {{0.1f, -0.1f}, {0, 0}},   // resting thumb
        {{1, 0}, {1, 0}},          // full right
        {{0, -1}, {0, 1}},         // full up
        {{0.6f, 0}, {0.5f, 0}},    // rescaled past the dead zone
        {{0.13f, 0.13f}, {0, 0}},  // a diagonal inside the circle
        // A diagonal past the circle moves although each axis alone is inside the dead zone.
        {{0.19f, -0.19f}, {0.060723f, 0.060723f}},
    };
    for (const Case& c : cases) {
        // Both axes are set in each case, so nothing carries over from the one before.
        state.axes[static_cast<int>(PadAxis::LeftX)] = c.stick.x;
        state.axes[static_cast<int>(PadAxis::LeftY)] = c.stick.y;
        Feed();
        EXPECT_NEAR(Axis("Horizontal"), c.move.x, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(Axis("Vertical"), c.move.y, 1e-4f) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(GamepadFeedTest, TheLookStickMovesByTheFramesLength) {
    state.axes[static_cast<int>(PadAxis::RightX)] = 1;
    Feed(0.5f);
    // Full tilt times the scale of 10 times the seconds: 1 * 10 * 0.5 = 5, and 1 with 0.1 seconds
    // below.
    EXPECT_NEAR(Axis("Mouse X"), 5, 1e-4f);
    Feed(0.1f);
    EXPECT_NEAR(Axis("Mouse X"), 1, 1e-4f);
}

TEST_F(GamepadFeedTest, ReleaseAllLetsGoOfEverything) {
    state.buttons[static_cast<int>(PadButton::Start)] = true;
    Feed();
    ASSERT_TRUE(input().GetButton("Pause"));
    feed.ReleaseAll();
    // Steps the world without Feed, since applying the unchanged state would press the button
    // again.
    world.Step();
    EXPECT_FALSE(input().GetButton("Pause"));
    Feed();  // the same state after a replug is a new press
    EXPECT_TRUE(input().GetButtonDown("Pause"));
}

}  // namespace
}  // namespace frontend
