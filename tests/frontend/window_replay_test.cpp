// Recording in the window and replaying: a click made with the mouse on real-clock frames
// replays headless to the same press, and a window that watches a replay keeps the player's
// devices out of the world.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/replay/recording_format.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "engine/runtime/default_systems.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/frontend/window_fixture.h"

namespace frontend::testing {
namespace {

// A full-screen canvas with a button in the middle that counts its clicks.
void BuildButton(engine::World& world, int* clicks) {
    // Both worlds in the replay test are built through this function. A recorded press is just a
    // position, so it hits the button again only if the layout is the same.
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& fill = canvas.AddComponent<engine::RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    engine::Object& button = world.CreateObject("Button", &canvas);
    auto& rect = button.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    // The button spans 490 to 790 across and 310 to 410 down, with its centre at (640, 360).
    rect.anchoredPosition = {490, -310};
    rect.sizeDelta = {300, 100};
    button.AddComponent<engine::Image>();
    // The listener keeps the bare pointer, so the counter must outlive every frame that can
    // deliver a click.
    button.AddComponent<engine::Button>().onClick.AddListener([clicks] { ++*clicks; });
}

using WindowReplayTest = WindowTest;

TEST_F(WindowReplayTest, AClickInTheWindowReplaysHeadlessToTheSamePress) {
    const std::filesystem::path recordingFile = dataDir / "click.rec";
    int clicks = 0;
    BuildButton(*world, &clicks);
    std::string error;
    engine::RecordingHeader header;
    header.scene = "Panel";
    // Recording starts once the button exists and before any frame runs, so frame numbers count
    // from the first frame below.
    auto recorder = engine::ReplayRecorder::Start(*world, recordingFile, header, &error);
    ASSERT_TRUE(recorder) << error;
    // One frame goes by before the click, which therefore falls in frame 2, the number looked for
    // in the events. RunFrame uses the real clock, where RunFrames would step a fixed one.
    frontend->RunFrame(*world);
    PushClick(640, 360);
    for (int i = 0; i < 3; ++i) frontend->RunFrame(*world);
    // Ends the recording before the file is read back.
    recorder->Finish();
    ASSERT_EQ(clicks, 1);

    std::optional<engine::Recording> recording = engine::ReadRecording(recordingFile, &error);
    ASSERT_TRUE(recording) << error;
    // The fewest events that make up this session: the screen size, the press and the release.
    ASSERT_GE(recording->events.size(), 3u) << engine::FormatRecording(*recording);
    EXPECT_EQ(recording->events[0].kind, engine::InputEventKind::ScreenSize);
    EXPECT_EQ(recording->events[0].position, glm::vec2(1280, 720));
    // Looks through all events instead of at a fixed index, since others may lie between the size
    // and the press. The position compares exactly because the click was at whole pixels.
    bool pressed = false;
    for (const engine::RecordedEvent& e : recording->events) {
        pressed |= e.kind == engine::InputEventKind::PointerDown && e.frame == 2 &&
                   e.position == glm::vec2(640, 360);
    }
    EXPECT_TRUE(pressed) << engine::FormatRecording(*recording);
    EXPECT_GE(recording->frameLengths.size(), 2u) << "the real clock's frames are uneven";

    // This world has no frontend, so the screen size and the pointer can come only from the
    // recording.
    engine::World headless;
    engine::AddDefaultSystems(headless);
    int replayedClicks = 0;
    BuildButton(headless, &replayedClicks);
    engine::ReplayPlayer player(headless, *recording, "test", "");
    const engine::ReplayOutcome outcome = player.Run();
    // The count alone would not be enough: a replay could stop early, after the click, and still
    // show one.
    EXPECT_EQ(outcome.result, engine::ReplayOutcome::Result::Finished) << outcome.message;
    EXPECT_EQ(replayedClicks, 1);
}

TEST_F(WindowReplayTest, AWatchingWindowKeepsThePlayersDevicesOutAndHearsTheClose) {
    // Set before the key is queued, so the frame that handles it is already a watching one.
    frontend->SetWatching(true);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&key);
    // The frame length is passed in, as a replay would do it, and the world's clock must report
    // that same value and not a measured one.
    frontend->StepFrame(*world, 0.05);
    EXPECT_FALSE(engine::InputSystem::Of(*world).GetKeyDown(engine::KeyCode::Escape));
    EXPECT_EQ(world->GetTime().unscaledFrameLength, 0.05);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // In watching mode the close shows on the frontend and not on the world. Without it, the same
    // SDL event makes the world report a quit request.
    frontend->StepFrame(*world, 0.05);
    EXPECT_TRUE(frontend->CloseRequested());
    EXPECT_FALSE(world->QuitRequested()) << "closing ends the replay, not the recorded game";
}

}  // namespace
}  // namespace frontend::testing
