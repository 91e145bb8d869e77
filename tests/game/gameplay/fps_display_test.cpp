/*
 * Steps a test world frame by frame and checks what the frame-rate readout holds and draws. The
 * component keeps a smoothed frame time in deltaTime, turns it into a text, and leaves a label
 * with the UI system, where the tests pick it up. Label checks need a screen size set first, while
 * the smoothing checks work without one.
 */
#include "game/gameplay/fps_display.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "presentation_world.h"

namespace game {
namespace {

class FPSDisplayTest : public testing::PresentationTest {
  protected:
    FPSDisplay& Display() { return Place("Stats").AddComponent<FPSDisplay>(); }
    engine::UiSystem& Ui() { return *world->GetSystem<engine::UiSystem>(); }
};

TEST_F(FPSDisplayTest, AtASteadyFiftyFramesASecondItReadsTwentyMillisecondsAndFifty) {
    Ui().SetScreenSize(1280, 720);
    FPSDisplay& display = Display();
    // The reading starts at zero and closes a tenth of the gap per frame, so 200 frames leave a
    // negligible remainder.
    for (int i = 0; i < 200; ++i) world->Step(0.02);
    EXPECT_NEAR(display.deltaTime, 0.02f, 1e-5f);
    ASSERT_EQ(Ui().GuiLabels().size(), 1u);
    const engine::GuiLabel& label = Ui().GuiLabels().front();
    EXPECT_EQ(label.text, "20.0 ms (50 fps)");
    // A strip across the top: 2 % of the height tall, letters 3 % of it, dark blue, centred.
    EXPECT_EQ(label.rect, (engine::ScreenRect{0, 0, 1280, 14}));
    EXPECT_EQ(label.fontSize, 21);
    EXPECT_EQ(label.color, (engine::Color{0, 0, 0.5f, 1}));
    EXPECT_EQ(label.alignment, engine::TextAnchor::UpperCenter);
}

TEST_F(FPSDisplayTest, TheReadingEasesATenthOfTheWayTowardEachNewFrameTime) {
    FPSDisplay& display = Display();
    world->Step(0.02);
    // From 0 the first step gives 0.1 * 0.02 = 0.002; the second adds 0.1 * (0.02 - 0.002), giving
    // 0.0038.
    EXPECT_NEAR(display.deltaTime, 0.002f, 1e-6f);
    world->Step(0.02);
    EXPECT_NEAR(display.deltaTime, 0.0038f, 1e-6f);
    display.deltaTime = 0.02f;
    // A slow frame moves the reading by 0.1 * (0.1 - 0.02) to 0.028, and 1 / 0.028 is 35.7, shown
    // as 36.
    world->Step(0.1);
    EXPECT_NEAR(display.deltaTime, 0.028f, 1e-6f);
    EXPECT_EQ(display.Text(), "28.0 ms (36 fps)");
}

TEST_F(FPSDisplayTest, ItCountsRealTimeAndRestoresTheTimeScaleWhenItStarts) {
    world->GetTime().timeScale = 0;
    FPSDisplay& display = Display();
    world->Step(0.02);
    EXPECT_EQ(world->GetTime().timeScale, 1);
    world->GetTime().timeScale = 0.25f;
    display.deltaTime = 0.02f;
    // Scaled time would pull the reading toward 0.005 here, so staying at 0.02 proves that real
    // time is used.
    for (int i = 0; i < 100; ++i) world->Step(0.02);
    EXPECT_NEAR(display.deltaTime, 0.02f, 1e-5f);
}

TEST_F(FPSDisplayTest, TheLabelLastsOneFrameAndWithoutAScreenNothingIsDrawn) {
    FPSDisplay& display = Display();
    world->Step(0.02);
    EXPECT_TRUE(Ui().GuiLabels().empty());
    Ui().SetScreenSize(800, 450);
    world->Step(0.02);
    ASSERT_EQ(Ui().GuiLabels().size(), 1u);
    EXPECT_EQ(Ui().GuiLabels().front().rect, (engine::ScreenRect{0, 0, 800, 9}));
    // Sizes are cut to whole pixels: 3 % of 450 is 13.5, which gives 13.
    EXPECT_EQ(Ui().GuiLabels().front().fontSize, 13);
    display.SetEnabled(false);
    world->Step(0.02);
    EXPECT_TRUE(Ui().GuiLabels().empty());
}

}  // namespace
}  // namespace game
