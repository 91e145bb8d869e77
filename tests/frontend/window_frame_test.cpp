// What the window shows and how it answers device events, through real SDL events and GL.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/frontend/window_fixture.h"

namespace frontend::testing {
namespace {

// Gives the tests a small panel with known pixel positions. The banner pointer stays null and the
// click count zero until BuildPanel has run, so tests that load a real scene or only send events
// leave both alone.
class WindowFrameTest : public WindowTest {
  protected:
    // A full-screen dark canvas at scale 1 with a light button in the middle; clicking it
    // shows a red banner at the top.
    void BuildPanel() {
        engine::Object& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        Fill(canvas);
        engine::Object& background = world->CreateObject("Background", &canvas);
        Fill(background);
        background.AddComponent<engine::Image>().color = {0.1f, 0.1f, 0.15f, 1};
        // The button covers 490 to 790 across and 310 to 410 down, so its centre is (640, 360),
        // the point the tests click.
        engine::Object& button = Place("Button", canvas, {490, 310, 300, 100});
        button.AddComponent<engine::Image>().sprite = "ui/button.png";
        button.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
        engine::Object& label = world->CreateObject("Label", &button);
        auto& text = label.AddComponent<engine::Text>();
        text.text = "Play";
        text.fontSize = 40;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.color = {1, 1, 1, 1};
        banner = &Place("Banner", canvas, {100, 40, 400, 80});
        banner->AddComponent<engine::Image>().color = {0.9f, 0.1f, 0.1f, 1};
        // The banner starts hidden, so a picture taken before the click shows plain background in
        // its place.
        banner->SetActive(false);
        // A second listener on the same button: one click both raises the count and shows the
        // banner.
        button.GetComponent<engine::Button>()->onClick.AddListener(
            [this] { banner->SetActive(true); });
    }
    // Anchors at opposite corners with no size difference make the rect equal to its parent's, so
    // it follows the window when that changes size.
    static void Fill(engine::Object& object) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
    }
    // Turns a rect measured from the parent's top left corner into anchored values; y is negated
    // since UI positions grow upwards, so {490, 310, ...} is stored at (490, -310).
    engine::Object& Place(const std::string& name, engine::Object& parent, engine::ScreenRect r) {
        engine::Object& object = world->CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.anchoredPosition = {r.x, -r.y};
        rect.sizeDelta = {r.w, r.h};
        return object;
    }

    engine::Object* banner = nullptr;
    int clicks = 0;
};

TEST_F(WindowFrameTest, TheMenuIsDrawnWithThePlayButtonOverTheBackground) {
    LoadScene("Menu");
    const engine::ScreenRect play = RectOf("Canvas/MainMenu/PlayButton");
    // A rect without area would leave MeanDifference nothing to compare, and the last check would
    // fail for a misleading reason.
    ASSERT_GT(play.w, 10);
    const RgbaImage withButton = Capture();
    ASSERT_EQ(withButton.width, 1280);
    ASSERT_EQ(withButton.height, 720);
    EXPECT_GT(DistinctColors(withButton), 16) << "the frame is blank";
    // No frame is run after hiding the button, so Capture has to draw the world as it stands now,
    // not return the last frame shown.
    world->Find("Canvas/MainMenu/PlayButton")->SetActive(false);
    const RgbaImage background = Capture();
    EXPECT_GT(MeanDifference(withButton, background, play), 20)
        << "the Play button does not show over the background";
}

TEST_F(WindowFrameTest, AClickAtAButtonGoesThroughThePointerPathAndChangesTheScreen) {
    BuildPanel();
    RunFrames(2);
    const RgbaImage before = Capture();
    const engine::ScreenRect bannerRect{100, 40, 400, 80};
    PushClick(640, 360);
    RunFrames(2);
    EXPECT_EQ(clicks, 1);
    const RgbaImage after = Capture();
    // Background to banner is about 204 in red, nothing in green and 13 in blue, a mean near 72,
    // so 40 is passed only if the banner fills most of its rect.
    EXPECT_GT(MeanDifference(before, after, bannerRect), 40);
    const auto red = MeanColor(after, bannerRect);
    EXPECT_GT(red[0], 180);
    EXPECT_LT(red[1], 60);
}

TEST_F(WindowFrameTest, AClickBesideTheButtonChangesNothing) {
    BuildPanel();
    RunFrames(2);
    const RgbaImage before = Capture();
    // This point is right of and below the button, which ends at (790, 410).
    PushClick(1200, 700);
    RunFrames(2);
    EXPECT_EQ(clicks, 0);
    // Compares the whole window, so a banner or a changed button anywhere would show up.
    EXPECT_LT(MeanDifference(before, Capture(), {0, 0, 1280, 720}), 0.5);
}

TEST_F(WindowFrameTest, TheButtonLabelIsDrawnInsideTheButton) {
    BuildPanel();
    RunFrames(1);
    const RgbaImage withLabel = Capture();
    world->Find("Canvas/Button/Label")->SetActive(false);
    const RgbaImage without = Capture();
    // Glyphs cover only part of this area inside the button, hence the low limit. The second area
    // ends 10 pixels short of the button on both axes and must stay the same.
    EXPECT_GT(MeanDifference(withLabel, without, {540, 330, 200, 60}), 3);
    EXPECT_LT(MeanDifference(withLabel, without, {0, 0, 480, 300}), 0.01);
}

// Asks for a white label across the top of the screen in each GUI pass.
class TopLabel : public engine::Component {
  public:
    // The request holds for the current pass only, so the label vanishes once the component is
    // disabled and no longer asks for it.
    void OnGUI() override {
        GetWorld().GetSystem<engine::UiSystem>()->DrawGuiLabel({{0, 0, 1280, 40},
                                                                "20.0 ms (50 fps)",
                                                                30,
                                                                engine::TextAnchor::UpperCenter,
                                                                {1, 1, 1, 1}});
    }
};

TEST_F(WindowFrameTest, AGuiLabelIsDrawnOverTheUiOnlyInTheFramesThatAskForIt) {
    BuildPanel();
    // The component sits on an object outside the canvas, since the label is requested from the UI
    // system and needs no rect of its own.
    auto& label = world->CreateObject("Stats").AddComponent<TopLabel>();
    RunFrames(1);
    const RgbaImage with = Capture();
    label.SetEnabled(false);
    RunFrames(1);
    const RgbaImage without = Capture();
    // The text is centred on x = 640, so it falls within 490 to 790. The second area starts well
    // below the label and shows that the rest of the UI is untouched.
    EXPECT_GT(MeanDifference(with, without, {490, 0, 300, 40}), 3);
    EXPECT_LT(MeanDifference(with, without, {0, 100, 1280, 500}), 0.01);
}

TEST_F(WindowFrameTest, KeysReachTheInputModel) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
    // Key down and key up are asked about after exactly one frame each, because they report the
    // change and not the held state.
    RunFrames(1);
    auto& input = engine::InputSystem::Of(*world);
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::Escape));
    // Only the type changes; the key fields set above still name Escape.
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
    RunFrames(1);
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::Escape));
}

TEST_F(WindowFrameTest, TypedTextGoesToTheFocusedField) {
    BuildPanel();
    // The field spans 400 to 880 across and 500 to 560 down, clear of the button, and the click
    // below hits its centre.
    engine::Object& fieldObject = Place("Name", *world->Find("Canvas"), {400, 500, 480, 60});
    fieldObject.AddComponent<engine::Image>();
    auto& field = fieldObject.AddComponent<engine::InputField>();
    std::string ended;
    field.onEndEdit.AddListener([&](std::string text) { ended = std::move(text); });
    PushClick(640, 530);
    RunFrames(1);
    // Fatal, because the typed text has nowhere to go without focus and the later checks would
    // only repeat the failure.
    ASSERT_TRUE(field.IsFocused());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event, so the copy is bounded by its size.
    // The name takes nine bytes in UTF-8 for seven letters.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Héloïse");
    SDL_PushEvent(&text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    // Queued behind the text in the same frame, so the final letter disappears only if events are
    // handled in the order they arrived.
    SDL_PushEvent(&key);
    RunFrames(1);
    EXPECT_EQ(field.GetText(), "Héloïs");
    // Return ends the edit: the listener receives the text as it stands and the field gives up
    // focus.
    key.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&key);
    RunFrames(1);
    EXPECT_EQ(ended, "Héloïs");
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(WindowFrameTest, ClosingTheWindowAsksTheWorldToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunFrames(1);
    EXPECT_TRUE(world->QuitRequested());
}

TEST_F(WindowFrameTest, TheUiLaysOutAgainstTheWindowSize) {
    RunFrames(1);
    auto* ui = world->GetSystem<engine::UiSystem>();
    ASSERT_TRUE(ui->GetScreenSize());
    EXPECT_EQ(*ui->GetScreenSize(), glm::vec2(1280, 720));
    SDL_SetWindowSize(frontend->GetWindow().Handle(), 960, 540);
    // The window system applies a new size some time later, so this polls for up to 50 rounds of
    // 10 ms, running a frame each time to handle the events. The assertion after it tells a
    // timeout from a layout error.
    for (int i = 0; i < 50 && frontend->GetWindow().DrawableSize() != glm::ivec2(960, 540); ++i) {
        SDL_Delay(10);
        RunFrames(1);
    }
    ASSERT_EQ(frontend->GetWindow().DrawableSize(), glm::ivec2(960, 540))
        << "the window never reached its new size";
    RunFrames(1);
    EXPECT_EQ(*ui->GetScreenSize(), glm::vec2(960, 540));
    const RgbaImage picture = Capture();
    EXPECT_EQ(picture.width, 960);
    EXPECT_EQ(picture.height, 540);
}

// Xvfb runs no window manager: fullscreen must still fill the screen, and the UI must be laid
// out for the size the window has in the very frame it changes.
TEST_F(WindowFrameTest, F11FillsTheScreenWithoutAWindowManagerAndBackRestoresTheWindow) {
    BuildPanel();
    SDL_SetWindowSize(frontend->GetWindow().Handle(), 960, 540);
    // Runs frames until the drawable has the wanted size or the rounds run out, and returns the
    // size it ended with, so the caller's comparison shows what was reached.
    auto settle = [&](glm::ivec2 wanted) {
        for (int i = 0; i < 50 && frontend->GetWindow().DrawableSize() != wanted; ++i) {
            SDL_Delay(10);
            RunFrames(1);
        }
        return frontend->GetWindow().DrawableSize();
    };
    ASSERT_EQ(settle({960, 540}), glm::ivec2(960, 540));
    // Queues the release together with the press, so the second call is a new press and not a key
    // still held.
    auto pressF11 = [&] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        key.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&key);
        key.type = SDL_KEYUP;
        SDL_PushEvent(&key);
    };
    auto* ui = world->GetSystem<engine::UiSystem>();
    // Starting from 960 × 540 makes the switch visible as a change of size. The screen itself must
    // be 1280 × 720 for this to hold.
    pressF11();
    EXPECT_EQ(settle({1280, 720}), glm::ivec2(1280, 720));
    EXPECT_TRUE(frontend->GetWindow().IsFullscreen());
    RunFrames(1);
    EXPECT_EQ(*ui->GetScreenSize(), glm::vec2(1280, 720));
    pressF11();
    EXPECT_EQ(settle({960, 540}), glm::ivec2(960, 540));
    EXPECT_FALSE(frontend->GetWindow().IsFullscreen());
    // No extra frame is run before this check, unlike after the first switch: the layout must
    // already match in the frame in which the size came back.
    EXPECT_EQ(*ui->GetScreenSize(), glm::vec2(960, 540));
}

// A quality level and the render target size expected for it in a 1280 × 720 window.
struct PresetCase {
    int level;
    glm::ivec2 target;
};

class QualityFrameTest : public WindowFrameTest,
                         public ::testing::WithParamInterface<PresetCase> {};

TEST_P(QualityFrameTest, QualityLevelsChangeTheRenderResolution) {
    // Set before the first frame, so the size read below comes from a frame drawn at this level.
    world->GetOs().SetQualityLevel(GetParam().level);
    BuildPanel();
    RunFrames(1);
    EXPECT_EQ(frontend->GetRenderer().LastTargetSize(), GetParam().target);
}

// Level 0 renders at three quarters of the window on each side, 1280 × 0.75 = 960 and 720 × 0.75 =
// 540; the other two levels use the full size.
INSTANTIATE_TEST_SUITE_P(Levels, QualityFrameTest,
                         ::testing::Values(PresetCase{0, {960, 540}}, PresetCase{3, {1280, 720}},
                                           PresetCase{5, {1280, 720}}));

TEST_F(WindowFrameTest, ScreenshotsAskedByTheGameAreSavedAfterTheFrame) {
    BuildPanel();
    // The path is relative and ends up under dataDir, in a folder this test does not create. The
    // factor of 2 doubles both sides, to 2560 × 1440.
    world->GetOs().CaptureScreenshot("shots/menu.png", 2);
    RunFrames(1);
    std::string error;
    // Read straight after the one frame, so the file has to be complete by the time the frame
    // returns.
    const auto shot = ReadPng(dataDir / "shots/menu.png", &error);
    ASSERT_TRUE(shot) << error;
    EXPECT_EQ(shot->width, 2560);
    EXPECT_EQ(shot->height, 1440);
    EXPECT_GT(DistinctColors(*shot), 4);
}

}  // namespace
}  // namespace frontend::testing
