/*
 * Loads a saved menu scene into a world with the default systems, then checks that its data
 * reached the widgets and that its event calls run. Types are registered before the world is
 * constructed, and SetUp adds the systems, loads the scene and looks up the UI system and the
 * recorder the tests share. Expected pixels assume a 1920 by 1080 layout until a test sets another
 * screen size.
 */
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_module.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Runs inside the initializer of the world member, which puts type registration ahead of the World
// constructor. The source directory macro has to expand to a string literal, since it is joined to
// the path by literal concatenation.
WorldOptions FixtureWorld() {
    RegisterEngineTypes();
    WorldOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR "/tests/engine/ui/fixtures";
    return options;
}

class UiSceneTest : public ::testing::Test {
  protected:
    // The recorder type is registered before the load because the scene puts one on its canvas. A
    // failed ASSERT here makes the test framework skip the test body, so the bodies can use ui and
    // recorder without null checks.
    void SetUp() override {
        RegisterComponent<CallRecorder>("UiTestCallRecorder");
        AddDefaultSystems(world);
        ASSERT_TRUE(world.GetScenes().LoadSceneNow("Menu"));
        // Errors are checked apart from the return value, so a load that succeeds with complaints
        // still fails the test.
        ASSERT_TRUE(world.GetScenes().LastErrors().empty())
            << JoinErrors(world.GetScenes().LastErrors());
        ui = world.GetSystem<UiSystem>();
        ASSERT_NE(ui, nullptr);
        recorder = world.Find("Canvas")->GetComponent<CallRecorder>();
        ASSERT_NE(recorder, nullptr);
    }

    World world{FixtureWorld()};
    UiSystem* ui = nullptr;
    CallRecorder* recorder = nullptr;
};

TEST_F(UiSceneTest, FieldsComeFromSceneData) {
    Object& play = *world.Find("Canvas/Play");
    EXPECT_EQ(play.GetComponent<RectTransform>()->GetScreenRect(), (ScreenRect{810, 600, 300, 80}));
    const Image& image = *play.GetComponent<Image>();
    EXPECT_EQ(image.sprite, "ui/button.png");
    EXPECT_EQ(image.type, ImageType::Sliced);
    EXPECT_EQ(image.color, (Color{1, 0.5f, 0.25f, 1}));
    const Button& button = *play.GetComponent<Button>();
    // Compares addresses: the scene's reference must resolve to this very component, not to an
    // equal one.
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    EXPECT_EQ(button.colors.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(button.colors.normalColor, (Color{1, 1, 1, 1}));
    const Text& label = *world.Find("Canvas/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label.fontSize, 32);

    const Image& loading = *world.Find("Canvas/Loading")->GetComponent<Image>();
    EXPECT_EQ(loading.type, ImageType::Filled);
    EXPECT_EQ(loading.fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(loading.GetFillAmount(), 0.25f);

    EXPECT_FLOAT_EQ(world.Find("Canvas/Volume")->GetComponent<Slider>()->GetValue(), 50);
    const Toggle& sound = *world.Find("Canvas/Sound")->GetComponent<Toggle>();
    EXPECT_FALSE(sound.IsOn());
    EXPECT_FALSE(world.Find("Canvas/Sound/Check")->GetComponent<Image>()->IsEnabled());
}

TEST_F(UiSceneTest, ClicksRunTheSceneCalls) {
    EXPECT_TRUE(ui->ClickObject(*world.Find("Canvas/Play")));
    // The full-screen loading ring does not catch presses, so the slider below it still does.
    EXPECT_TRUE(ui->Click(20 + 300, 1080 - 20 - 15));
    EXPECT_FLOAT_EQ(world.Find("Canvas/Volume")->GetComponent<Slider>()->GetValue(), 75);
    // Record stores its argument and Ping stores a fixed word, so the list shows which calls ran
    // and in what order.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"play", "ping"}));
}

TEST_F(UiSceneTest, DefaultSystemsKeepTheScreenSizeSetByTheFrontend) {
    // The size is set before the step to give the default systems a chance to overwrite it. At
    // half of 1920 by 1080, the rect (810, 600, 300, 80) becomes (405, 300, 150, 40).
    ui->SetScreenSize(960, 540);
    world.Step();
    EXPECT_EQ(world.Find("Canvas/Play")->GetComponent<RectTransform>()->GetScreenRect(),
              (ScreenRect{405, 300, 150, 40}));
}

}  // namespace
}  // namespace engine::testing
