/*
 * Builds small object trees in code and compares their resolved rects with screen pixels worked
 * out by hand. ResolveFrame gives the rect and the governing canvas of an object, while
 * GetScreenRect asks a RectTransform or Image for its own rect. Until SetScreenSize is called, a
 * root canvas takes its reference resolution as the screen. After that call the new size and scale
 * show in the next read, with no world step in between.
 */
#include "engine/ui/ui_layout.h"

#include <limits>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using UiLayoutTest = UiTest;

void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
    EXPECT_FLOAT_EQ(actual.h, expected.h);
}

TEST_F(UiLayoutTest, RootCanvasFillsItsReferenceResolutionHeadless) {
    // 1920 by 1080 differs from the default reference of 1280 by 720, so a canvas that ignored the
    // field would fail here.
    Object& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<Canvas>()->referenceResolution = {1920, 1080};
    ExpectRect(ResolveFrame(canvas).rect, {0, 0, 1920, 1080});
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 1.0f);
}

TEST_F(UiLayoutTest, NestedRectsResolveThroughTheParentChain) {
    Object& canvas = MakeCanvas("Canvas");
    Object& panel = world.CreateObject("Panel", &canvas);
    Place(panel, 100, 50, 400, 300);
    Object& inset = world.CreateObject("Inset", &panel);
    RectTransform& insetRect = inset.AddComponent<RectTransform>();
    // The pivot keeps its centred default, so the -20 is shared by opposite edges: x is 100 + 10 =
    // 110 and the width 400 - 20 = 380.
    insetRect.anchorMin = {0, 0};
    insetRect.anchorMax = {1, 1};
    insetRect.sizeDelta = {-20, -20};
    Object& plain = world.CreateObject("Plain", &inset);  // no RectTransform: fills its parent
    Object& corner = world.CreateObject("Corner", &plain);
    RectTransform& cornerRect = corner.AddComponent<RectTransform>();
    // Anchor y 0 is the bottom edge. The box ends at the lower right of the inset: 110 + 380 - 30
    // = 460 and 60 + 280 - 30 = 310.
    cornerRect.anchorMin = cornerRect.anchorMax = cornerRect.pivot = {1, 0};
    cornerRect.sizeDelta = {30, 30};

    ExpectRect(panel.GetComponent<RectTransform>()->GetScreenRect(), {100, 50, 400, 300});
    ExpectRect(insetRect.GetScreenRect(), {110, 60, 380, 280});
    ExpectRect(ResolveFrame(plain).rect, {110, 60, 380, 280});
    ExpectRect(cornerRect.GetScreenRect(), {460, 310, 30, 30});
}

TEST_F(UiLayoutTest, CanvasScalesToAnotherScreenSize) {
    Object& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 0.5f;
    Object& box = MakeImage("Box", canvas, 0, 0, 200, 100);
    RectTransform& rect = *box.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {10, 20};

    // Both ratios, 2560 / 1280 and 1440 / 720, are 2, so the match weight has no influence on this
    // step.
    ui.SetScreenSize(2560, 1440);
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 2.0f);
    // Centre (1280, 720) moved by (20, -40) pixels, size doubled.
    ExpectRect(rect.GetScreenRect(), {1100, 580, 400, 200});
    ExpectRect(box.GetComponent<Image>()->GetScreenRect(), {1100, 580, 400, 200});

    // A wider screen at match 0 follows the width only.
    canvas.GetComponent<Canvas>()->matchWidthOrHeight = 0.0f;
    ui.SetScreenSize(640, 720);
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    // The centre (320, 360) moves by (5, -10) at scale 0.5, and half of 100 by 50 is taken off:
    // (275, 325).
    ExpectRect(rect.GetScreenRect(), {275, 325, 100, 50});
}

TEST_F(UiLayoutTest, StretchedChildFollowsTheScreenNotTheReference) {
    Object& canvas = MakeCanvas("Canvas");
    Object& bar = world.CreateObject("TopBar", &canvas);
    RectTransform& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 60};
    ui.SetScreenSize(1000, 720);  // match 0: scale 1000 / 1280
    // The anchors span the real 1000 pixels, while the height goes through the scale: 60 * 0.78125
    // = 46.875.
    ExpectRect(rect.GetScreenRect(), {0, 0, 1000, 60 * 1000.0f / 1280.0f});
}

TEST_F(UiLayoutTest, NestedCanvasLaysOutAsAPlainRect) {
    Object& outer = MakeCanvas("Outer");
    Object& inner = MakeCanvas("Inner");
    // Inner starts as a root canvas and stops being one once a canvas sits above it. From then on
    // its own RectTransform places it.
    inner.SetParent(&outer);
    Place(inner, 10, 20, 300, 200);
    EXPECT_FALSE(inner.GetComponent<Canvas>()->IsRootCanvas());
    EXPECT_TRUE(outer.GetComponent<Canvas>()->IsRootCanvas());
    ExpectRect(ResolveFrame(inner).rect, {10, 20, 300, 200});
}

TEST_F(UiLayoutTest, ObjectOutsideAnyCanvasLaysOutAgainstTheScreen) {
    Object& loose = world.CreateObject("Loose");
    Place(loose, 5, 5, 10, 10);
    ExpectRect(ResolveFrame(loose).rect, {5, 5, 10, 10});
    // The canvas pointer is null here, so code that uses a frame has to allow for that. The
    // offsets are taken at scale 1.
    EXPECT_EQ(ResolveFrame(loose).canvas, nullptr);
}

TEST_F(UiLayoutTest, BadScreenSizeIsIgnored) {
    ui.SetScreenSize(800, 600);
    ui.SetScreenSize(0, -3);
    // One bad component rejects the pair: the height of 10 would be usable, yet 800 by 600 stays
    // in force.
    ui.SetScreenSize(std::numeric_limits<float>::infinity(), 10);
    ASSERT_TRUE(ui.GetScreenSize().has_value());
    EXPECT_EQ(*ui.GetScreenSize(), glm::vec2(800, 600));
}

}  // namespace
}  // namespace engine::testing
