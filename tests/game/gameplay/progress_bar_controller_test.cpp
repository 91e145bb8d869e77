/*
 * Checks how a progress controller turns a value and a total into the fill of an image and a
 * percent label. The fixture wires one image and one text to the controller; the tests call it
 * directly, without running a frame, and read both widgets back. The table cases and the plain
 * tests share that fixture, but only the table cases have a parameter to read.
 */
#include "game/gameplay/progress_bar_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation_world.h"

namespace game {
namespace {

struct ProgressCase {
    int value;
    int total;
    float fill;
    const char* text;
};

class ProgressBarControllerTest : public testing::PresentationTest,
                                  public ::testing::WithParamInterface<ProgressCase> {
  protected:
    ProgressBarControllerTest() {
        engine::Object& root = Place("Progress");
        bar = &root.AddComponent<engine::Image>();
        bar->type = engine::ImageType::Filled;
        label = &world->CreateObject("Value", &root).AddComponent<engine::Text>();
        progress = &root.AddComponent<ProgressBarController>();
        progress->progressbar = bar;
        progress->progressValue = label;
    }
    engine::Image* bar = nullptr;
    engine::Text* label = nullptr;
    ProgressBarController* progress = nullptr;
};

TEST_P(ProgressBarControllerTest, FillsTheFractionAndWritesThePercentInItsShortestForm) {
    const ProgressCase& c = GetParam();
    progress->ValueChange(c.value, c.total);
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), c.fill);
    EXPECT_EQ(label->text, c.text);
}

// The thirds pin single-precision arithmetic: 1 / 3 is stored as about 0.33333334, and a hundred
// times that rounds to the float written 33.333336, not 33.333333.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressBarControllerTest,
                         ::testing::Values(ProgressCase{1, 4, 0.25f, "25%"},
                                           ProgressCase{0, 7, 0, "0%"},
                                           ProgressCase{1, 8, 0.125f, "12.5%"},
                                           ProgressCase{1, 3, 1 / 3.0f, "33.333336%"},
                                           ProgressCase{2, 3, 2 / 3.0f, "66.66667%"},
                                           ProgressCase{17, 17, 1, "100%"}));

TEST_F(ProgressBarControllerTest, ProgressCompleteFillsTheBarWhateverCameBefore) {
    progress->ValueChange(1, 3);
    progress->ProgressComplete();
    EXPECT_EQ(bar->GetFillAmount(), 1);
    EXPECT_EQ(label->text, "100%");
}

TEST_F(ProgressBarControllerTest, ATotalOfZeroShowsAnEmptyBarAndSaysWhy) {
    // The bar starts at three quarters, so a call that merely ignored the zero total would leave
    // 75% on show and fail.
    progress->ValueChange(3, 4);
    engine::LogCapture log;
    progress->ValueChange(3, 0);
    EXPECT_EQ(bar->GetFillAmount(), 0);
    EXPECT_EQ(label->text, "0%");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "a total of 0"));
}

}  // namespace
}  // namespace game
