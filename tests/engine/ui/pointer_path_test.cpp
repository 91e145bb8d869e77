/*
 * Follows a press from a point on the screen to the button that gets it, and checks that the draw
 * list agrees with that path. Canvases are ordered by sorting order and then by hierarchy, and
 * within a canvas later siblings and children lie on top. The topmost graphic that takes raycasts
 * receives the press, which then climbs to a button above it in the hierarchy. Click goes through
 * a point, while ClickObject names its target directly. The fixture's clicks list records the
 * buttons that fired.
 */
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using PointerPathTest = UiTest;

TEST_F(PointerPathTest, LaterSiblingIsOnTop) {
    Object& canvas = MakeCanvas("Canvas");
    // The numbers are x, y, width and height: Lower spans 100 to 300 by 100 to 200, and Upper 150
    // to 350 by 120 to 220.
    MakeButton("Lower", canvas, 100, 100, 200, 100);
    MakeButton("Upper", canvas, 150, 120, 200, 100);
    EXPECT_TRUE(ui.Click(160, 130));  // inside both
    EXPECT_TRUE(ui.Click(120, 110));  // inside Lower only
    EXPECT_TRUE(ui.Click(320, 210));  // inside Upper only
    EXPECT_FALSE(ui.Click(10, 10));   // empty space
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Lower", "Upper"}));
}

TEST_F(PointerPathTest, ChildDrawsOverItsParent) {
    Object& canvas = MakeCanvas("Canvas");
    Button& outer = MakeButton("Outer", canvas, 0, 0, 400, 400);
    // Inner covers 10 to 60 within Outer, so the press at 20 meets both and the one at 200 just
    // the parent.
    MakeButton("Inner", outer.GetGameObject(), 10, 10, 50, 50);
    ui.Click(20, 20);
    ui.Click(200, 200);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Inner", "Outer"}));
}

TEST_F(PointerPathTest, HigherSortingOrderCanvasIsOnTopWhateverTheHierarchy) {
    Object& popup = MakeCanvas("Popup", 10);
    Object& menu = MakeCanvas("Menu", 0);  // later in the hierarchy, lower order
    MakeButton("PopupButton", popup, 100, 100, 200, 100);
    MakeButton("MenuButton", menu, 100, 100, 200, 100);
    ui.Click(150, 150);
    // The order is changed between two clicks without a step of the world, so the second click
    // must sort by the new value.
    popup.GetComponent<Canvas>()->sortingOrder = -1;
    ui.Click(150, 150);
    EXPECT_EQ(clicks, (std::vector<std::string>{"PopupButton", "MenuButton"}));
}

TEST_F(PointerPathTest, CanvasesOfEqualSortingOrderKeepTheHierarchyOrder) {
    // Enough canvases that an unstable sort would shuffle them.
    std::vector<const Canvas*> created;
    // Even canvases get order 0 and odd ones order 5, so the two groups alternate in the hierarchy
    // and have to be separated without mixing up either.
    for (int i = 0; i < 40; ++i) {
        Object& canvas = MakeCanvas("Canvas" + std::to_string(i), i % 2 == 0 ? 0 : 5);
        MakeButton("Button" + std::to_string(i), canvas, 100, 100, 200, 100);
        created.push_back(canvas.GetComponent<Canvas>());
    }
    std::vector<const Canvas*> drawn;
    for (const DrawItem& item : ui.DrawList()) drawn.push_back(item.canvas);
    std::vector<const Canvas*> expected;
    // Bottom first: 0, 2, ... 38 and then 1, 3, ... 39. The last one drawn, 39, is on top and
    // takes the click below.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = pass; i < 40; i += 2) expected.push_back(created[i]);
    }
    EXPECT_EQ(drawn, expected);
    ui.Click(150, 150);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button39"}));
}

TEST_F(PointerPathTest, LabelOnAButtonPassesThePressToTheButton) {
    Object& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Play", canvas, 0, 0, 200, 80);
    Object& label = world.CreateObject("Label", &button.GetGameObject());
    label.AddComponent<Text>().text = "Play";
    Object& icon = MakeImage("Icon", button.GetGameObject(), 10, 10, 20, 20);
    EXPECT_TRUE(ui.Click(100, 40));  // the label does not catch presses by default
    EXPECT_TRUE(ui.Click(15, 15));   // the icon does, and the press climbs to the button
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));
    // Raycast names the graphic that was hit, before any climbing, so here it is the icon and not
    // the button that gets the click.
    EXPECT_EQ(ui.Raycast(15, 15)->object, &icon);
    EXPECT_EQ(ui.Raycast(100, 40)->object, &button.GetGameObject());
}

// One way to make a button refuse a press. The name becomes part of the test's name, and block is
// a plain function pointer, so the lambdas for it cannot capture anything.
struct BlockedCase {
    const char* name;
    void (*block)(Button& upper);
};

class BlockedButtonTest : public UiTest, public ::testing::WithParamInterface<BlockedCase> {};

// Both buttons cover the same rectangle, so an empty clicks list proves that the press was stopped
// and did not fall through to Below. The block has to hold for a press at a point as well as for
// ClickObject.
TEST_P(BlockedButtonTest, DoesNothingAndDoesNotReachTheButtonBelow) {
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas, 100, 100, 200, 100);
    Button& upper = MakeButton("Upper", canvas, 100, 100, 200, 100);
    GetParam().block(upper);
    EXPECT_FALSE(ui.Click(150, 150));
    EXPECT_FALSE(ui.ClickObject(upper.GetGameObject()));
    EXPECT_TRUE(clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockedButtonTest,
    ::testing::Values(BlockedCase{"NotInteractable", [](Button& b) { b.interactable = false; }},
                      BlockedCase{"GroupNotInteractable",
                                  [](Button& b) {
                                      // The button's own flag stays true; the group alone has to
                                      // be enough to block it.
                                      b.GetGameObject().AddComponent<CanvasGroup>().interactable =
                                          false;
                                  }},
                      BlockedCase{"ButtonComponentDisabledOverSolidImage",
                                  [](Button& b) {
                                      // Its image still covers the button below; nothing above
                                      // takes the press.
                                      b.SetEnabled(false);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerPathTest, ClickObjectOnAnInactiveButtonClicksNothing) {
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas, 100, 100, 200, 100);
    Object& panel = world.CreateObject("Panel", &canvas);
    Button& hidden = MakeButton("Hidden", panel, 100, 100, 200, 100);
    // The panel is switched off, not the button, so ClickObject has to take inactive parents into
    // account.
    panel.SetActive(false);
    EXPECT_FALSE(ui.ClickObject(hidden.GetGameObject()));
    EXPECT_TRUE(clicks.empty());
    // Switching the panel on again shows that nothing else was keeping the click away.
    panel.SetActive(true);
    EXPECT_TRUE(ui.ClickObject(hidden.GetGameObject()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Hidden"}));
}

TEST_F(PointerPathTest, InactiveButtonIsNotThereForPointPresses) {
    // A hidden button is not drawn, so a tap where it would be lands on what is shown.
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas, 100, 100, 200, 100);
    Button& hidden = MakeButton("Hidden", canvas, 100, 100, 200, 100);
    hidden.GetGameObject().SetActive(false);
    EXPECT_TRUE(ui.Click(150, 150));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(PointerPathTest, GroupThatStopsRaycastsLetsPressesThrough) {
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas, 100, 100, 200, 100);
    Button& upper = MakeButton("Upper", canvas, 100, 100, 200, 100);
    // Here the press goes on to the button below, whereas a group with interactable set to false
    // swallows it.
    upper.GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    ui.Click(150, 150);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(PointerPathTest, ImageWithoutRaycastTargetIsTransparentToPresses) {
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("Below", canvas, 100, 100, 200, 100);
    // Made last and covering the whole area of both buttons' clicks, the overlay lies above Below
    // wherever the test presses.
    Object& overlay = MakeImage("Overlay", canvas, 0, 0, 1280, 720);
    overlay.GetComponent<Image>()->raycastTarget = false;
    ui.Click(150, 150);
    overlay.GetComponent<Image>()->raycastTarget = true;
    EXPECT_FALSE(ui.Click(150, 150));  // a plain image above blocks, and is no button
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(PointerPathTest, ReleaseOutsideThePressedButtonIsNoClick) {
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("A", canvas, 0, 0, 100, 100);
    MakeButton("B", canvas, 200, 0, 100, 100);
    EXPECT_TRUE(ui.PointerDown(50, 50));
    // The release ends the press even though it misses, so going back to the first button
    // afterwards cannot complete the click.
    EXPECT_FALSE(ui.PointerUp(250, 50));
    EXPECT_FALSE(ui.PointerUp(50, 50));  // no press pending any more
    EXPECT_TRUE(clicks.empty());
}

// The calls list stands for what a scene sets up, and AddListener for what code adds. The calls
// run in list order, including two to the same method with different arguments, and the listeners
// follow.
TEST_F(PointerPathTest, ButtonRunsSceneCallsThenCodeListenersInOrder) {
    Object& canvas = MakeCanvas("Canvas");
    CallRecorder& recorder = canvas.AddComponent<CallRecorder>();
    Button& button = MakeButton("Play", canvas, 0, 0, 100, 100);
    // Each call holds a reference to an object and the name of a method, which is found on the
    // recorder component of that object.
    button.onClick.calls.push_back({Ref<Object>(&canvas), "Record", Argument("first")});
    button.onClick.calls.push_back({Ref<Object>(&canvas), "Ping", Argument()});
    button.onClick.calls.push_back({Ref<Object>(&canvas), "Record", Argument("second")});
    button.onClick.AddListener([&] { recorder.calls.push_back("code"); });
    EXPECT_TRUE(ui.ClickObject(button.GetGameObject()));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first", "ping", "second", "code"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(PointerPathTest, FailingSceneCallIsLoggedAndTheRestStillRun) {
    Object& canvas = MakeCanvas("Canvas");
    CallRecorder& recorder = canvas.AddComponent<CallRecorder>();
    Object& doomed = world.CreateObject("Doomed");
    Button& button = MakeButton("Play", canvas, 0, 0, 100, 100);
    button.onClick.calls.push_back({Ref<Object>(&doomed), "Ping", Argument()});
    button.onClick.calls.push_back({Ref<Object>(&canvas), "Ping", Argument()});
    // Destroyed after the reference was stored, so the first call finds an empty reference when
    // the button is clicked.
    world.DestroyImmediate(doomed);
    LogCapture log;
    // The click still counts as handled although one of its calls failed, and the fixture's own
    // listener runs too.
    EXPECT_TRUE(ui.ClickObject(button.GetGameObject()));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"ping"}));
    EXPECT_TRUE(log.Contains("empty reference"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(PointerPathTest, DestroyedPressedButtonReleasesSafely) {
    Object& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton("Play", canvas, 0, 0, 100, 100);
    // An assertion, because without a pending press the rest of the test would prove nothing.
    ASSERT_TRUE(ui.PointerDown(50, 50));
    // The object goes away between press and release, so the release must notice that its target
    // is gone and not use it.
    world.DestroyImmediate(button.GetGameObject());
    EXPECT_FALSE(ui.PointerUp(50, 50));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerPathTest, DrawListIsBottomFirstWithTintsAndAlpha) {
    // Top is created first but has the higher sorting order, so its banner must still come last in
    // the list.
    Object& top = MakeCanvas("Top", 5);
    Object& base = MakeCanvas("Base", 0);
    Object& background = MakeImage("Background", base, 0, 0, 1280, 720);
    Button& play = MakeButton("Play", base, 0, 0, 100, 50);
    Object& label = world.CreateObject("Label", &play.GetGameObject());
    label.AddComponent<Text>();
    Object& banner = MakeImage("Banner", top, 0, 0, 300, 40);
    // The group sits on the canvas object, and its alpha has to reach the banner below it.
    top.AddComponent<CanvasGroup>().alpha = 0.5f;
    play.interactable = false;

    std::vector<DrawItem> items = ui.DrawList();
    // Asserted before indexing, since the checks below read items 0 to 3: background, button,
    // label and banner.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].object, &background);
    EXPECT_EQ(items[1].object, &play.GetGameObject());
    // A button that cannot be used is still drawn, in its disabled colour.
    EXPECT_EQ(items[1].tint, play.colors.disabledColor);
    EXPECT_EQ(items[2].object, &label);
    EXPECT_EQ(items[2].kind, DrawKind::Text);
    EXPECT_EQ(items[3].object, &banner);
    EXPECT_EQ(items[3].canvas, top.GetComponent<Canvas>());
    EXPECT_FLOAT_EQ(items[3].alpha, 0.5f);
    // An image without a button keeps plain white as its tint.
    EXPECT_EQ(items[0].tint, (Color{1, 1, 1, 1}));
}

TEST_F(PointerPathTest, PressedButtonShowsThePressedTint) {
    Object& canvas = MakeCanvas("Canvas");
    Button& play = MakeButton("Play", canvas, 0, 0, 100, 50);
    ui.PointerDown(10, 10);
    EXPECT_TRUE(play.IsPressed());
    // The button is the single item drawn. No frame is stepped between the press and this call, so
    // the list has to reflect the state of the moment.
    EXPECT_EQ(ui.DrawList()[0].tint, play.colors.pressedColor);
    ui.PointerUp(10, 10);
    EXPECT_FALSE(play.IsPressed());
    EXPECT_EQ(ui.DrawList()[0].tint, play.colors.normalColor);
}

TEST_F(PointerPathTest, DisabledCanvasIsNeitherDrawnNorHit) {
    Object& canvas = MakeCanvas("Canvas");
    MakeButton("Play", canvas, 0, 0, 100, 50);
    // Disables the Canvas component while its object stays active, so drawing and hit tests both
    // have to check the component.
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(ui.DrawList().empty());
    EXPECT_FALSE(ui.Click(10, 10));
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace engine::testing
