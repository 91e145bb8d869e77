/*
 * Checks the four texture corners that a RawImage samples and the pixel storage of a UiTexture,
 * with plain objects and no world, canvas or renderer.
 */
#include "engine/ui/raw_image.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/ui/ui_texture.h"

namespace engine {
namespace {

// Corners run top-left, top-right, bottom-right, bottom-left, with v growing downward. The
// tolerance is there for the quarter turn, whose sine and cosine are not exact in float.
void ExpectCorners(const RawImage& image, std::array<glm::vec2, 4> expected, const char* what) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(image.uvCorners[i].x, expected[i].x, 1e-5f) << what << " corner " << i;
        EXPECT_NEAR(image.uvCorners[i].y, expected[i].y, 1e-5f) << what << " corner " << i;
    }
}

TEST(RawImage, UvCornersPanZoomAndTurn) {
    RawImage image;
    ExpectCorners(image, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, "default");
    image.SetUvRect({0.25f, 0.5f}, {0.75f, 1});
    ExpectCorners(image, {{{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1}, {0.25f, 1}}}, "rect");
    image.SetUvTurned({0.5f, 0.5f}, {0.5f, 0.5f}, 0);
    ExpectCorners(image, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, "unturned");
    // A quarter turn clockwise on screen: the picture's top-left now shows at the top-right,
    // so the rect's top-left samples the picture's bottom-left.
    image.SetUvTurned({0.5f, 0.5f}, {0.5f, 0.5f}, std::numbers::pi_v<float> / 2);
    ExpectCorners(image, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, "quarter turn");
}

TEST(UiTexture, WritesReadsAndCountsRevisions) {
    UiTexture texture(0, 3);
    EXPECT_EQ(texture.Width(), 1) << "sizes below 1 are taken as 1";
    EXPECT_EQ(texture.Pixels().size(), 1u * 3u * 4u);
    texture.SetPixel(0, 2, {1, 0.5f, 0, 1});
    texture.SetPixel(5, 5, {1, 1, 1, 1});  // ignored
    // Storage takes four bytes a pixel, so 0.5 lands on a step near 127/255 or 128/255 and cannot
    // be compared exactly.
    EXPECT_NEAR(texture.GetPixel(0, 2).g, 0.5f, 0.01f);
    EXPECT_EQ(texture.GetPixel(-1, 0).a, 0);
    // Callers can rely on the revision growing after a change, not on the size of the step.
    const auto before = texture.Revision();
    texture.MarkChanged();
    EXPECT_GT(texture.Revision(), before);
}

}  // namespace
}  // namespace engine
