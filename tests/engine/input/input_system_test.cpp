/*
 * Drives an InputSystem inside a World and checks what game code reads from it. Keys and buttons
 * are fed between frames and show up after the next Step, while axis values can be read at once.
 * The fixture adds the default systems, and KeyProbe polls from Update to cover the view of a
 * component.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/runtime/default_systems.h"

namespace engine {
namespace {

// Reads a key in Update every frame, the way game code polls it.
class KeyProbe : public Component {
  public:
    std::string key = "Escape";
    std::vector<std::string> reads;

    void Update() override {
        InputSystem& input = InputSystem::Of(GetWorld());
        // GetKeyDown throws on an unknown name before push_back is reached, so such a frame leaves
        // no entry in reads.
        std::string r;
        if (input.GetKeyDown(key)) r += 'd';
        if (input.GetKey(key)) r += 'h';
        if (input.GetKeyUp(key)) r += 'u';
        reads.push_back(r.empty() ? "-" : r);
    }
};

class InputSystemTest : public ::testing::Test {
  protected:
    // InputSystem::Of throws when the world has no input system, so the systems are added before a
    // test body runs.
    InputSystemTest() { AddDefaultSystems(world); }
    InputSystem& Input() { return InputSystem::Of(world); }

    World world;
};

TEST_F(InputSystemTest, KeyDownHeldUpAcrossFramesAsComponentsSeeThem) {
    KeyProbe& probe = world.CreateObject("Probe").AddComponent<KeyProbe>();
    // This frame runs before any input and accounts for the leading "-" in the expected reads.
    world.Step();
    Input().PressKey(KeyCode::Escape);
    world.RunFrames(3);
    Input().ReleaseKey(KeyCode::Escape);
    world.RunFrames(2);
    // A tap that starts and ends between two frames.
    Input().PressKey(KeyCode::Escape);
    // No frame runs between press and release, yet the tap reads "dh" in one frame and "u" in the
    // next.
    Input().ReleaseKey(KeyCode::Escape);
    world.RunFrames(3);
    EXPECT_EQ(probe.reads,
              (std::vector<std::string>{"-", "dh", "h", "h", "u", "-", "dh", "u", "-"}));
}

TEST_F(InputSystemTest, EveryKeyIsLatchedOnItsOwn) {
    Input().PressKey(KeyCode::G);
    world.Step();
    Input().PressKey(KeyCode::Space);
    // The second Step ends the down state of G but keeps it held, while Space is newly down.
    world.Step();
    EXPECT_TRUE(Input().GetKey("G"));
    EXPECT_FALSE(Input().GetKeyDown("G"));
    EXPECT_TRUE(Input().GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input().GetKey("Escape"));
}

TEST_F(InputSystemTest, UnknownKeyNameIsASetupErrorCaughtAtTheHook) {
    KeyProbe& probe = world.CreateObject("Probe").AddComponent<KeyProbe>();
    probe.key = "Esc";
    // The capture has to exist before Step, because the error is logged during the frame.
    LogCapture log;
    // An exception thrown in a hook is caught and logged by the world, so Step returns normally.
    // The direct call at the end has no such catch and throws to the caller.
    world.Step();
    EXPECT_TRUE(probe.reads.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no key named \"Esc\""));
    EXPECT_THROW(Input().GetKeyDown("Nope"), SetupError);
}

TEST_F(InputSystemTest, MouseButtonsAndPosition) {
    // Mouse buttons are fed as key codes and read back by index, so Mouse0 is button 0.
    Input().PressKey(KeyCode::Mouse0);
    Input().SetMousePosition({320, 240});
    world.Step();
    EXPECT_TRUE(Input().GetMouseButtonDown(0));
    EXPECT_TRUE(Input().GetMouseButton(0));
    EXPECT_FALSE(Input().GetMouseButton(1));
    EXPECT_EQ(Input().GetMousePosition(), glm::vec2(320, 240));
    EXPECT_THROW(Input().GetMouseButton(7), SetupError);
}

TEST_F(InputSystemTest, VirtualAxisIsReadThroughGetAxis) {
    auto stick = Input().GetVirtualControls().RegisterVirtualAxis("Mouse X");
    stick->Update(0.75f);
    // Axis values need no Step, unlike keys.
    EXPECT_EQ(Input().GetAxis("Mouse X"), 0.75f);
    Input().SetAxis("Mouse X", 0.25f);  // a mouse and a touch pad drive the same axis
    // The fed value and the virtual control add up: 0.25 + 0.75 = 1. Once the control is
    // unregistered, the fed 0.25 remains.
    EXPECT_EQ(Input().GetAxis("Mouse X"), 1.0f);
    Input().GetVirtualControls().UnregisterVirtualAxis("Mouse X");
    EXPECT_EQ(Input().GetAxis("Mouse X"), 0.25f);
    // An unknown axis reads 0, whereas an unknown key name throws.
    EXPECT_EQ(Input().GetAxis("No Such Axis"), 0);
}

struct KeyAxisCase {
    const char* name;
    std::vector<KeyCode> held;
    // Value given to SetAxis, as opposed to stick, which goes through a virtual control of the
    // same name.
    float fed;
    float stick;
    float horizontal;
};

void PrintTo(const KeyAxisCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class HorizontalAxis : public InputSystemTest, public ::testing::WithParamInterface<KeyAxisCase> {};

TEST_P(HorizontalAxis, FollowsKeysFeedsAndSticksWithinOne) {
    const KeyAxisCase& c = GetParam();
    for (KeyCode key : c.held) Input().PressKey(key);
    Input().SetAxis("Horizontal", c.fed);
    Input().GetVirtualControls().RegisterVirtualAxis("Horizontal")->Update(c.stick);
    world.Step();
    // Keys, fed value and stick are summed and then limited to -1..1: D with the stick at 0.5
    // gives 1.5, which reads as 1. A and D together give -1 + 1 = 0.
    EXPECT_FLOAT_EQ(Input().GetAxis("Horizontal"), c.horizontal);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HorizontalAxis,
    ::testing::Values(KeyAxisCase{"Nothing", {}, 0, 0, 0}, KeyAxisCase{"D", {KeyCode::D}, 0, 0, 1},
                      KeyAxisCase{"LeftArrow", {KeyCode::LeftArrow}, 0, 0, -1},
                      KeyAxisCase{"BothWaysCancel", {KeyCode::A, KeyCode::D}, 0, 0, 0},
                      KeyAxisCase{"Stick", {}, 0, -0.4f, -0.4f},
                      KeyAxisCase{"KeyPlusStickClamped", {KeyCode::D}, 0, 0.5f, 1},
                      KeyAxisCase{"FedAndStick", {}, 0.2f, 0.3f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputSystemTest, VirtualButtonsReadThroughGetButton) {
    auto jump = Input().GetVirtualControls().RegisterVirtualButton("Jump");
    jump->Pressed();
    world.Step();
    EXPECT_TRUE(Input().GetButtonDown("Jump"));
    EXPECT_TRUE(Input().GetButton("Jump"));
    // A frame without new events ends the down state but leaves the button held until Released is
    // latched.
    world.Step();
    EXPECT_FALSE(Input().GetButtonDown("Jump"));
    EXPECT_TRUE(Input().GetButton("Jump"));
    jump->Released();
    world.Step();
    EXPECT_TRUE(Input().GetButtonUp("Jump"));
    EXPECT_FALSE(Input().GetButton("Jump"));
    // A button nobody registered reads as not pressed and does not throw.
    EXPECT_FALSE(Input().GetButton("Fire"));
    EXPECT_FALSE(Input().GetButtonDown("Fire"));
}

TEST(InputSystemLookup, WorldWithoutInputIsASetupError) {
    // No systems are added here, so the lookup has nothing to find.
    World world;
    EXPECT_THROW(InputSystem::Of(world), SetupError);
}

}  // namespace
}  // namespace engine
