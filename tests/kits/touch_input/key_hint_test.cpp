/*
 * Tests the small label that tells a player which key works a button. The fixture gives each test
 * its own assets directory, in which the test may write a bindings file before it calls MakeWorld.
 * Stepping the world then lets the hint fill in its text and show or hide its chip according to
 * the input device last used, or the presence of a touch screen when there has been no input.
 */
#include "kits/touch_input/key_hint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/text.h"
#include "kits/controller/register_controller_types.h"
#include "kits/touch_input/key_names.h"
#include "kits/touch_input/register_touch_input_types.h"

namespace kits {
namespace {

// Covers lookup in any letter case (alpha3 gives 3), a single letter raised to a capital, and a
// name without a short form, which comes back unchanged.
TEST(KeyHintName, ShowsShortFamiliarNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mouse0", "LMB"},      {"Mouse1", "RMB"}, {"Space", "Space"}, {"alpha3", "3"},
        {"LeftShift", "Shift"}, {"Escape", "Esc"}, {"e", "E"},         {"Gamepad A", "Gamepad A"},
    };
    for (const auto& [key, shown] : cases) EXPECT_EQ(KeyHintName(key), shown) << key;
}

class KeyHintTest : public ::testing::Test {
  protected:
    // Starts without a bindings file, even if an earlier run was cut short and left one behind.
    KeyHintTest() {
        std::filesystem::create_directories(assets / "data");
        std::filesystem::remove(assets / "data" / "input_bindings.json");
    }
    ~KeyHintTest() override { std::filesystem::remove_all(assets); }

    // Kept out of the constructor so that a test can write its bindings file, or start a log
    // capture, before the world exists.
    void MakeWorld() {
        engine::RegisterEngineTypes();
        RegisterTouchInputTypes();
        RegisterControllerTypes();
        engine::WorldOptions options;
        options.assetsDir = assets;
        world = std::make_unique<engine::World>(std::move(options));
        engine::AddDefaultSystems(*world);
        engine::Object& button = world->CreateObject("Jump");
        chip = &world->CreateObject("Hint", &button);
        label = &chip->AddComponent<engine::Text>();
        hint = &button.AddComponent<KeyHint>();
        hint->buttonName = "Jump";
        hint->defaultKey = "Space";
        hint->hint = engine::Ref<engine::Object>(chip);
        hint->label = engine::Ref<engine::Text>(label);
    }

    engine::InputSystem& Input() { return engine::InputSystem::Of(*world); }

    // The test's name is part of the path, so tests running side by side do not delete each
    // other's files. The initialiser runs before the constructor body, which already uses the
    // path.
    std::filesystem::path assets =
        std::filesystem::temp_directory_path() /
        ("key_hint_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<engine::World> world;
    engine::Object* chip = nullptr;
    engine::Text* label = nullptr;
    KeyHint* hint = nullptr;
};

TEST_F(KeyHintTest, ShowsTheDefaultKeyWithoutABindingsFile) {
    MakeWorld();
    world->Step();
    EXPECT_EQ(label->text, "Space");
    EXPECT_TRUE(chip->ActiveSelf()) << "a desktop before any input shows its keys";
}

TEST_F(KeyHintTest, ShowsTheBoundKeyAndOnlyForTheKeyboard) {
    // The file opens with a comment line, which the reader has to accept. Jump comes second and
    // lists two keys, so the expected RMB shows that the hint searches by action and takes the
    // first key.
    std::ofstream(assets / "data" / "input_bindings.json") << R"(// bindings
{"type": "InputBindings",
 "buttons": [{"action": "Block", "keys": ["R"]},
             {"action": "Jump", "keys": ["Mouse1", "Space"], "buttons": ["PadA"]}]})";
    MakeWorld();
    world->Step();
    EXPECT_EQ(label->text, "RMB");
    Input().NoteDeviceUsed(engine::InputDevice::Touch);
    world->Step();
    EXPECT_FALSE(chip->ActiveSelf());
    Input().NoteDeviceUsed(engine::InputDevice::Gamepad);
    world->Step();
    EXPECT_FALSE(chip->ActiveSelf());
    Input().NoteDeviceUsed(engine::InputDevice::KeyboardMouse);
    world->Step();
    EXPECT_TRUE(chip->ActiveSelf());
}

TEST_F(KeyHintTest, ADamagedBindingsFileFallsBackToTheDefault) {
    std::ofstream(assets / "data" / "input_bindings.json") << "{\"buttons\": ";
    // Must exist before the world is made, so that an error logged while the bindings load is
    // counted.
    engine::LogCapture log;
    MakeWorld();
    world->Step();
    EXPECT_EQ(label->text, "Space");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the damaged file is reported once";
}

TEST_F(KeyHintTest, HidesOnATouchScreenBeforeAnyInput) {
    MakeWorld();
    // Set before the first step, so the hint's first update already sees the touch screen.
    Input().SetTouchScreenPresent(true);
    world->Step();
    EXPECT_FALSE(chip->ActiveSelf());
}

}  // namespace
}  // namespace kits
