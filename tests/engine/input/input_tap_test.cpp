// InputSystem as the one door: taps see what comes in from outside, between frames, once per
// real change; the pointer path and text pass on to the receiver (the UI).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

// Writes each tapped event as one line of kind, key or name, and for plain axes the value. Frame
// starts go into the same list, so the order of lines shows which frame an event came before.
class TapLog : public InputTap {
  public:
    std::vector<std::string> lines;
    void OnInput(const InputEvent& e) override {
        // KeyCode::Count marks an event without a key, and its name is used instead. Mouse,
        // pointer and screen events have no name either, so their lines end in a blank, as in
        // "mouse ". Virtual axes are of another kind than Axis and print no value.
        lines.push_back(
            fmt::format("{} {}{}", InputEventKindName(e.kind),
                        e.key != KeyCode::Count ? KeyName(e.key) : e.name,
                        e.kind == InputEventKind::Axis ? fmt::format(" {}", e.value) : ""));
    }
    void OnFrameStart(World& world) override {
        lines.push_back(fmt::format("frame {}", world.GetTime().frameCount));
    }
};

// A UI stand-in that answers presses and, like a button bound to a virtual key, feeds more
// input in reaction.
class FakeUi : public PointerReceiver {
  public:
    explicit FakeUi(InputSystem& input) : input_(input) {}
    std::vector<std::string> got;
    bool PointerDown(glm::vec2 at) override {
        got.push_back(fmt::format("down {} {}", at.x, at.y));
        // These two calls run while the PointerDown event is still being fed, which makes them
        // reactions and not outside input.
        input_.GetVirtualControls().RegisterVirtualButton("Attack")->Pressed();
        input_.PressKey(KeyCode::Space);
        return true;
    }
    // The comma operator records the call and then yields the answer. PointerUp answers false and
    // Click true, so a test can tell that Feed hands back the receiver's own result.
    bool PointerUp(glm::vec2) override { return got.emplace_back("up"), false; }
    void PointerDrag(glm::vec2) override { got.push_back("drag"); }
    bool Click(glm::vec2) override { return got.emplace_back("click"), true; }
    bool Scroll(glm::vec2, glm::vec2 delta) override {
        return got.push_back(fmt::format("scroll {}", delta.y)), true;
    }
    void Text(std::string_view text) override { got.push_back(fmt::format("text {}", text)); }
    void Backspace() override { got.push_back("backspace"); }
    void Submit() override { got.push_back("submit"); }
    void ScreenSize(glm::vec2 size) override { got.push_back(fmt::format("screen {}", size.x)); }

  private:
    InputSystem& input_;
};

// Feeds input from inside the frame.
class FeedsInUpdate : public Component {
  public:
    void Update() override { InputSystem::Of(GetWorld()).PressKey(KeyCode::Q); }
};

class InputTapTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared: input needs world, and ui needs input. The
    // body runs after ui and tap exist, so their addresses can be registered there.
    InputTapTest() : input(world.AddSystem<InputSystem>()), ui(input) {
        input.SetPointerReceiver(&ui);
        input.AddTap(&tap);
    }
    World world;
    InputSystem& input;
    FakeUi ui;
    TapLog tap;
};

TEST_F(InputTapTest, SeesOutsideInputOnceAChangeWithTheFrameItTakesEffectIn) {
    input.SetAxis("Horizontal", 0);  // already reads 0
    input.SetAxis("Horizontal", 1);
    // Repeating the current value is no change, so the tap hears of the axis once.
    input.SetAxis("Horizontal", 1);
    input.PressKey(KeyCode::W);
    world.Step();
    input.SetMousePosition({3, 4});
    input.SetMousePosition({3, 4});
    input.Feed({.kind = InputEventKind::ScreenSize, .position = {800, 600}});
    // The receiver gets both screen sizes, but the tap lists the repeated one only once.
    input.Feed({.kind = InputEventKind::ScreenSize, .position = {800, 600}});
    auto axis = input.GetVirtualControls().RegisterVirtualAxis("Vertical");
    axis->Update(-1);  // the touch kit's stick, straight on its control
    axis->Update(-1);
    world.Step();
    // Each frame line follows the input fed before that Step, so "frame 1" closes the first batch
    // and "frame 2" the second.
    EXPECT_EQ(tap.lines,
              (std::vector<std::string>{"axis Horizontal 1", "key-down W", "frame 1", "mouse ",
                                        "screen ", "virtual-axis Vertical", "frame 2"}));
    EXPECT_EQ(ui.got, (std::vector<std::string>{"screen 800", "screen 800"}));
}

TEST_F(InputTapTest, WhatAnEventSetsOffAndWhatFramesFeedAreNotOutsideInput) {
    world.CreateObject("Feeder").AddComponent<FeedsInUpdate>();
    // The true comes from FakeUi::PointerDown. During this call the receiver also presses Attack
    // and Space.
    EXPECT_TRUE(input.Feed({.kind = InputEventKind::PointerDown, .position = {10, 20}}));
    world.Step();
    // Attack and Space were set off by the pointer event and Q was pressed inside Update, so none
    // of the three is listed.
    EXPECT_EQ(tap.lines, (std::vector<std::string>{"pointer-down ", "frame 1"}));
    // The reactions still happened.
    EXPECT_TRUE(input.GetButtonDown("Attack"));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    // A pointer press also counts as mouse button 0 and moves the mouse to its position.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.GetMousePosition(), glm::vec2(10, 20));
    // Q was pressed in Update, after the keys of the first frame had been latched, so it takes a
    // second Step to show.
    world.Step();
    EXPECT_TRUE(input.GetKey(KeyCode::Q)) << "fed in the frame, latched in the next";
}

TEST_F(InputTapTest, ThePointerPathAndTextPassOnToTheReceiver) {
    input.Feed({.kind = InputEventKind::PointerDown, .position = {1, 2}});
    input.Feed({.kind = InputEventKind::PointerDrag, .position = {5, 6}});
    // The false here and the true for Click and Scroll are the values FakeUi returns.
    EXPECT_FALSE(input.Feed({.kind = InputEventKind::PointerUp, .position = {7, 8}}));
    EXPECT_TRUE(input.Feed({.kind = InputEventKind::Click, .position = {7, 8}}));
    EXPECT_TRUE(input.Feed({.kind = InputEventKind::Scroll, .delta = {0, -40}}));
    input.Feed({.kind = InputEventKind::Text, .name = "ab"});
    input.Feed({.kind = InputEventKind::Backspace});
    input.Feed({.kind = InputEventKind::Submit});
    EXPECT_EQ(ui.got, (std::vector<std::string>{"down 1 2", "drag", "up", "click", "scroll -40",
                                                "text ab", "backspace", "submit"}));
    // The position is current without a Step, while the button state below needs one.
    EXPECT_EQ(input.GetMousePosition(), glm::vec2(7, 8));
    world.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "pressed and released before the frame";
}

TEST_F(InputTapTest, WithoutAReceiverThePointerOnlyMovesTheMouse) {
    // With no receiver to answer, Feed returns false even for Click, which FakeUi would have
    // accepted.
    input.SetPointerReceiver(nullptr);
    EXPECT_FALSE(input.Feed({.kind = InputEventKind::PointerDown, .position = {4, 4}}));
    EXPECT_FALSE(input.Feed({.kind = InputEventKind::Click, .position = {4, 4}}));
    world.Step();
    // No PointerUp was fed, and a Click does not release the button, so it is still held.
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.GetMousePosition(), glm::vec2(4, 4));
}

TEST_F(InputTapTest, ARemovedTapHearsNothingMore) {
    input.RemoveTap(&tap);
    input.PressKey(KeyCode::W);
    world.Step();
    // An empty list means that neither the key nor the frame start reached the removed tap.
    EXPECT_TRUE(tap.lines.empty());
}

}  // namespace
}  // namespace engine
