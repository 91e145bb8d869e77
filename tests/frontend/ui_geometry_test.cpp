/*
 * Checks the triangle lists that the UI geometry functions append for plain, turned, sliced and
 * filled rects, and the rect that FitAspect returns. Each test starts from an empty vertex vector,
 * appends to it and then looks at the covered area, at single vertices or at bounds that hold for
 * all of them. Area shows that nothing is missing or doubled, while positions and texture
 * coordinates show that the shape is the right way round. Coordinates are pixels with y growing
 * downwards. No window or GL context is needed.
 */
#include "frontend/ui_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace frontend {
namespace {

const engine::Color kWhite{1, 1, 1, 1};

// Twice the signed area of each triangle, summed: the area the triangles cover.
float CoveredArea(const std::vector<UiVertex>& v) {
    float area = 0;
    // Writing the bound as i + 2 keeps an empty vector from wrapping the unsigned size below zero,
    // and skips a last triangle that is incomplete.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        // Taking the absolute value per triangle makes winding irrelevant, and overlapping
        // triangles count twice. The 100 × 50 quad below gives two triangles of 2500 each, 5000
        // together.
        area += std::abs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                         (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) *
                0.5f;
    }
    return area;
}

TEST(UiGeometryTest, QuadCoversItsRectWithTheTextureUpright) {
    std::vector<UiVertex> v;
    AppendQuad(v, {10, 20, 100, 50}, {}, {1, 0.5f, 0, 0.25f});
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(CoveredArea(v), 5000);
    // Top-left corner shows the image's top-left texel (v = 0 is the top row).
    EXPECT_EQ(v[0].x, 10);
    EXPECT_EQ(v[0].y, 20);
    EXPECT_EQ(v[0].u, 0);
    EXPECT_EQ(v[0].v, 0);
    EXPECT_EQ(v[0].r, 255);
    // Channels are rounded to bytes, not cut off: 0.5 × 255 = 127.5 gives 128, and 0.25 × 255 =
    // 63.75 gives 64.
    EXPECT_EQ(v[0].g, 128);
    EXPECT_EQ(v[0].a, 64);
}

TEST(UiGeometryTest, CornerQuadGivesEachCornerItsOwnTextureCoordinate) {
    std::vector<UiVertex> v;
    // A turned view: the rect's corners sample the texture a quarter turn round.
    AppendQuadCorners(v, {10, 20, 100, 50}, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, kWhite);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(CoveredArea(v), 5000);
    // Finds a vertex by position, so the test does not depend on the order of the vertices.
    // Comparing floats exactly works because the corners are small whole numbers.
    const auto corner = [&](float x, float y) {
        for (const UiVertex& vertex : v) {
            if (vertex.x == x && vertex.y == y) return glm::vec2(vertex.u, vertex.v);
        }
        ADD_FAILURE() << "no vertex at " << x << "," << y;
        return glm::vec2(-1);
    };
    EXPECT_EQ(corner(10, 20), glm::vec2(0, 1));
    EXPECT_EQ(corner(110, 20), glm::vec2(0, 0));
    EXPECT_EQ(corner(110, 70), glm::vec2(1, 0));
    EXPECT_EQ(corner(10, 70), glm::vec2(1, 1));
    v.clear();
    // A rect without width adds nothing, even through the corner version.
    AppendQuadCorners(v, {0, 0, 0, 5}, {}, kWhite);
    EXPECT_TRUE(v.empty());
}

TEST(UiGeometryTest, EmptyRectsAddNothing) {
    std::vector<UiVertex> v;
    // Zero width, negative height and a fill amount of zero share one vector, so a single check at
    // the end covers the three cases.
    AppendQuad(v, {0, 0, 0, 10}, {}, kWhite);
    AppendSliced(v, {0, 0, 10, -1}, {96, 96}, {24, 24, 24, 24}, 1, kWhite);
    AppendFilled(v, {0, 0, 10, 10}, engine::FillMethod::Radial360, 0, kWhite);
    EXPECT_TRUE(v.empty());
}

TEST(UiGeometryTest, SlicedKeepsCornersAtBorderSizeAndStretchesTheMiddle) {
    std::vector<UiVertex> v;
    // The scale of 2 turns the 24 × 16 borders into 48 × 32 pixels on screen. Three columns by
    // three rows make nine quads of six vertices.
    AppendSliced(v, {0, 0, 400, 100}, {96, 64}, {24, 16, 24, 16}, 2, kWhite);
    ASSERT_EQ(v.size(), 9u * 6);
    EXPECT_FLOAT_EQ(CoveredArea(v), 400 * 100);
    // First quad: the top-left corner, 48 × 32 pixels, showing the sprite's 24 × 16 corner.
    EXPECT_FLOAT_EQ(v[2].x, 48);
    // The third vertex of a quad is its bottom right corner, the point where the corner piece
    // meets the stretched middle.
    EXPECT_FLOAT_EQ(v[2].y, 32);
    EXPECT_FLOAT_EQ(v[2].u, 24.0f / 96);
    EXPECT_FLOAT_EQ(v[2].v, 16.0f / 64);
}

TEST(UiGeometryTest, SlicedBordersShrinkInProportionWhenTheRectIsSmall) {
    std::vector<UiVertex> v;
    // Opposite borders add up to 60 pixels but the rect has only 30, so each is halved: 20 becomes
    // 10 and 40 becomes 20, leaving no middle. An area of exactly 900 shows that the borders do
    // not overlap.
    AppendSliced(v, {0, 0, 30, 30}, {96, 96}, {20, 20, 40, 40}, 1, kWhite);
    EXPECT_FLOAT_EQ(CoveredArea(v), 900);
    EXPECT_FLOAT_EQ(v[2].x, 10);  // 20 : 40 of 30 pixels
    EXPECT_FLOAT_EQ(v[2].y, 10);
}

// One fill to try. The area is stated by hand instead of computed from the amount, because a
// radial fill goes by angle and its area need not match the fraction.
struct FillCase {
    const char* name;
    engine::FillMethod method;
    float amount;
    float expectedArea;  // of a 200 × 100 rect
};

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, CoversTheFilledFraction) {
    std::vector<UiVertex> v;
    AppendFilled(v, {50, 50, 200, 100}, GetParam().method, GetParam().amount, kWhite);
    // This check also rules out an empty result, which the loop below would let through.
    EXPECT_NEAR(CoveredArea(v), GetParam().expectedArea, 0.5f);
    for (const UiVertex& p : v) {
        // The rect spans 50 to 250 across and 50 to 150 down; the small slack absorbs float
        // rounding.
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_LE(p.x, 250 + 1e-3f);
        EXPECT_GE(p.y, 50 - 1e-3f);
        EXPECT_LE(p.y, 150 + 1e-3f);
        // Texture coordinates follow the position, so the sprite is revealed, not squeezed.
        EXPECT_NEAR(p.u, (p.x - 50) / 200, 1e-4f);
        EXPECT_NEAR(p.v, (p.y - 50) / 100, 1e-4f);
    }
}

// For RadialEighth the covered part is a triangle with legs of 50 pixels, so 50 × 50 / 2 = 1250,
// not an eighth of 20000. An amount of 3 is treated as 1. The names become part of the test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{"HorizontalQuarter", engine::FillMethod::Horizontal, 0.25f, 5000},
                      FillCase{"VerticalHalf", engine::FillMethod::Vertical, 0.5f, 10000},
                      FillCase{"RadialFull", engine::FillMethod::Radial360, 1, 20000},
                      FillCase{"RadialHalf", engine::FillMethod::Radial360, 0.5f, 10000},
                      FillCase{"RadialQuarter", engine::FillMethod::Radial360, 0.25f, 5000},
                      // 45° on a 2:1 rect reaches the top edge 50 pixels right of centre.
                      FillCase{"RadialEighth", engine::FillMethod::Radial360, 0.125f, 1250},
                      FillCase{"OverFullIsFull", engine::FillMethod::Horizontal, 3, 20000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiGeometryTest, VerticalFillGrowsFromTheBottom) {
    std::vector<UiVertex> v;
    AppendFilled(v, {0, 0, 10, 100}, engine::FillMethod::Vertical, 0.3f, kWhite);
    // Starts below any real vertex on screen, so the loop finds the smallest y. Filling 0.3 of 100
    // pixels from the bottom leaves the top edge at 70.
    float top = 1e9f;
    for (const UiVertex& p : v) top = std::min(top, p.y);
    EXPECT_FLOAT_EQ(top, 70);
}

TEST(UiGeometryTest, RadialFillStartsAtTheTopAndTurnsClockwise) {
    std::vector<UiVertex> v;
    // The centre is (50, 50), so these bounds fix the start and the direction of the turn. How
    // much is covered is left to the RadialQuarter case above.
    AppendFilled(v, {0, 0, 100, 100}, engine::FillMethod::Radial360, 0.25f, kWhite);
    // A quarter turn from twelve o'clock covers the top-right quadrant only.
    for (const UiVertex& p : v) {
        EXPECT_GE(p.x, 50 - 1e-3f);
        EXPECT_LE(p.y, 50 + 1e-3f);
    }
}

TEST(UiGeometryTest, FitAspectCentresTheSpriteInsideTheRect) {
    // The square sprite grows to the full height of 100, and the 100 pixels of width left over are
    // split into 50 on each side.
    const engine::ScreenRect r = FitAspect({0, 0, 200, 100}, {64, 64});
    EXPECT_EQ(r, (engine::ScreenRect{50, 0, 100, 100}));
}

}  // namespace
}  // namespace frontend
