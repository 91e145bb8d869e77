#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
    EXPECT_FLOAT_EQ(actual.h, expected.h);
}

struct LayoutCase {
    const char* name;
    RectLayout layout;
    float scale;
    ScreenRect expected;
};

class ResolveRectTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ResolveRectTest, MatchesExpectedScreenRect) {
    const LayoutCase& c = GetParam();
    const ScreenRect parent{0, 0, 1280, 720};
    ExpectRect(ResolveRect(parent, c.layout, c.scale), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResolveRectTest,
    ::testing::Values(
        // Centred point anchor: a 200x100 box in the middle of the screen.
        LayoutCase{"CentredPoint",
                   {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}},
                   1,
                   {540, 310, 200, 100}},
        // Positive anchoredPosition.y moves up, which is toward smaller screen y.
        LayoutCase{"OffsetUpRight",
                   {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {200, 100}},
                   1,
                   {550, 290, 200, 100}},
        // Top-left anchor with top-left pivot: the box hangs from the corner.
        LayoutCase{
            "TopLeftCorner", {{0, 1}, {0, 1}, {0, 1}, {16, -8}, {120, 40}}, 1, {16, 8, 120, 40}},
        // Bottom-right anchor with bottom-right pivot.
        LayoutCase{"BottomRightCorner",
                   {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}},
                   1,
                   {1170, 660, 100, 50}},
        // Full stretch with zero size delta fills the parent exactly.
        LayoutCase{
            "FullStretch", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, 1, {0, 0, 1280, 720}},
        // Stretch with a negative size delta insets every edge by 20.
        LayoutCase{"StretchInset",
                   {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}},
                   1,
                   {20, 20, 1240, 680}},
        // Horizontal stretch along the top: a 60 tall bar.
        LayoutCase{"TopBar", {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}}, 1, {0, 0, 1280, 60}},
        // The pivot is what anchoredPosition places: pivot (0,0) puts the lower-left at centre.
        LayoutCase{"LowerLeftPivot",
                   {{.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100}},
                   1,
                   {640, 260, 100, 100}},
        // Canvas scale multiplies sizes and offsets, not anchor fractions.
        LayoutCase{"Scaled",
                   {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 0}, {200, 100}},
                   2,
                   {460, 260, 400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResolveRect, NestedRectsResolveAgainstTheirParent) {
    const ScreenRect screen{0, 0, 1280, 720};
    RectLayout panel{{0, 1}, {0, 1}, {0, 1}, {100, -50}, {400, 300}};
    ScreenRect panelRect = ResolveRect(screen, panel, 1);
    ExpectRect(panelRect, {100, 50, 400, 300});

    RectLayout inset{{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}};
    ScreenRect insetRect = ResolveRect(panelRect, inset, 1);
    ExpectRect(insetRect, {110, 60, 380, 280});

    RectLayout corner{{1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 30}};
    ExpectRect(ResolveRect(insetRect, corner, 1), {460, 310, 30, 30});
}

struct ScaleCase {
    const char* name;
    glm::vec2 screen;
    float match;
    float expected;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, WeightsWidthAndHeight) {
    const ScaleCase& c = GetParam();
    EXPECT_FLOAT_EQ(CanvasScaleFactor(c.screen, {1280, 720}, c.match), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    ::testing::Values(ScaleCase{"ReferenceSize", {1280, 720}, 0.5f, 1.0f},
                      ScaleCase{"DoubleSize", {2560, 1440}, 0.3f, 2.0f},
                      ScaleCase{"MatchWidth", {640, 720}, 0.0f, 0.5f},
                      ScaleCase{"MatchHeight", {640, 720}, 1.0f, 1.0f},
                      // Half way between the ratios 0.5 and 2 on a log scale is 1.
                      ScaleCase{"GeometricMean", {640, 1440}, 0.5f, 1.0f},
                      ScaleCase{"MatchClampedAboveOne", {640, 720}, 7.0f, 1.0f},
                      ScaleCase{"ZeroScreenFallsBackToOne", {0, 720}, 0.5f, 1.0f},
                      ScaleCase{"NegativeScreenFallsBackToOne", {-5, -5}, 0.5f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaleFactor, BrokenReferenceOrMatchFallsBack) {
    EXPECT_FLOAT_EQ(CanvasScaleFactor({1280, 720}, {0, 0}, 0.5f), 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(CanvasScaleFactor({640, 720}, {1280, 720}, nan), 0.5f);
}

TEST(ScreenRect, ContainsIsHalfOpenAndIntersectClipsToEmpty) {
    ScreenRect r{10, 10, 20, 20};
    EXPECT_TRUE(r.Contains(10, 10));
    EXPECT_TRUE(r.Contains(29.9f, 29.9f));
    EXPECT_FALSE(r.Contains(30, 15));
    EXPECT_FALSE(r.Contains(15, 9.9f));
    EXPECT_EQ(r.Intersect({20, 0, 100, 15}), (ScreenRect{20, 10, 10, 5}));
    ScreenRect apart = r.Intersect({100, 100, 5, 5});
    EXPECT_EQ(apart.w, 0);
    EXPECT_EQ(apart.h, 0);
}

}  // namespace
}  // namespace engine
