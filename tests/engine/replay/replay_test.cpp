// Record a run, play it back: the proving ground's wanderers (driven by the seeded random) and
// its flying camera (driven by the keys) end where they ended, and anything that changes the
// run — another seed, one altered event — is caught at the next checksum with where and why.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/script_parser.h"
#include "engine/automation/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/replay/recording_format.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"
#include "engine/replay/world_checksum.h"
#include "engine/runtime/default_systems.h"
#include "engine/runtime/engine_types.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/prefs/temp_dir.h"

namespace engine {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Half a second of wandering, the camera put somewhere else, a few taps that fly it forward
// and right, a look turn, then two seconds more.
constexpr std::string_view kWalk = R"(wait 0.5
move @FreeCamera 0 8 -20
key W
key W
key D
axis "Mouse X" 2
key Mouse1
wait 1
key RightArrow
wait 1.2
)";

// Shared ground for the tests: RecordWalk runs a script in one world and saves its checksum and
// camera place, then Play builds a second world and replays into it. The two worlds share nothing
// but the Recording, so whatever the replay gets right came through the file's contents or from
// the seed.
class Replay : public ::testing::Test {
  protected:
    // GoogleTest calls this once before the suite's first test, so the types are already
    // registered when any test loads the scene.
    static void SetUpTestSuite() { RegisterEngineTypes(); }

    // Builds a world with the default systems and the scene loaded, but no frame run yet.
    // Recording and replay both start from here, so with equal seeds they begin in the same state
    // and frame 1 is the first one either of them runs.
    static std::unique_ptr<World> ProvingGround(uint64_t seed) {
        WorldOptions options;
        options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
        options.seed = seed;
        auto world = std::make_unique<World>(std::move(options));
        AddDefaultSystems(*world);
        EXPECT_TRUE(world->GetScenes().LoadSceneNow("ProvingGround"));
        return world;
    }

    // The build name differs on purpose from the "player" that Play passes, while the game logic
    // matches. A differing build alone therefore doesn't stop a replay; it just turns up in the
    // message once the worlds diverge.
    static RecordingHeader Header(uint64_t seed) {
        RecordingHeader header;
        header.build = "recorder";
        header.gameLogic = "logic";
        header.seed = seed;
        header.scene = "ProvingGround";
        return header;
    }

    // Runs the walk script (or another) on a recorded proving ground and reads the recording
    // back.
    Recording RecordWalk(uint64_t seed, std::string_view script = kWalk) {
        std::unique_ptr<World> world = ProvingGround(seed);
        std::string error;
        auto recorder = ReplayRecorder::Start(*world, file, Header(seed), &error);
        EXPECT_TRUE(recorder) << error;
        std::ostringstream transcript, errors;
        ScriptRunner runner(*world, transcript, errors);
        EXPECT_EQ(runner.Run(ParseScript(script, "walk.script")), kScriptPassed) << errors.str();
        // Finishing comes before the file is read back, because the tests expect the end record
        // with its frame count and closing checksum.
        recorder->Finish();
        // Taken while the recorded world is still alive and at its last frame; it is destroyed
        // when this method returns.
        recordedChecksum = WorldChecksum(*world);
        recordedCamera = Camera::Main(*world)->GetTransform().GetPosition();
        std::optional<Recording> recording = ReadRecording(file, &error);
        EXPECT_TRUE(recording) << error;
        // GoogleTest's ASSERT macros need a function returning void, so a failed read is noted by
        // the EXPECT above and an empty Recording is handed back instead of dereferencing an empty
        // optional.
        return recording ? *recording : Recording{};
    }

    // Recorded script commands are run by a runner of their own, as the game's replay does.
    ReplayOutcome Play(const Recording& recording, uint64_t seed, bool runCommands = true) {
        // The seed is a parameter of its own and isn't taken from the recording's header, which
        // lets a test replay a run of seed 7 in a world of seed 8.
        std::unique_ptr<World> world = ProvingGround(seed);
        ReplayPlayer player(*world, recording, "player", "logic");
        std::ostringstream quiet;
        ScriptRunner commands(*world, quiet, quiet);
        // Leaving the hook out gives a player that cannot run recorded commands such as "move",
        // which is how a test provokes that divergence.
        if (runCommands) {
            // The lambda holds a reference to the runner above, so the runner has to outlive
            // player.Run(). The error pointer goes straight through, and RunLine's result tells
            // the player how the command went.
            player.SetCommandHook([&](World&, std::string_view line, std::string* error) {
                return commands.RunLine(line, error);
            });
        }
        ReplayOutcome outcome = player.Run();
        replayedChecksum = WorldChecksum(*world);
        replayedCamera = Camera::Main(*world)->GetTransform().GetPosition();
        return outcome;
    }

    // Must stay declared before the path below, since members are initialised in declaration order
    // and that path is made from this directory.
    TempDir temp;
    std::filesystem::path file = temp.File("walk.rec");
    // The recorded and replayed values start out different, 0 against 1, so an equality check
    // cannot pass by accident in a test that forgot to run one of the two sides.
    uint64_t recordedChecksum = 0;
    uint64_t replayedChecksum = 1;
    glm::vec3 recordedCamera{0};
    glm::vec3 replayedCamera{1};
};

// Follows kWalk frame by frame at 60 frames a second. The move, the axis change and the key taps
// take no waiting time of their own, so an event lands in the next frame to run: after 30 frames
// of waiting that is frame 31.
TEST_F(Replay, TheScriptsInputIsRecordedInTheFrameItTookEffect) {
    const Recording recording = RecordWalk(7);
    // Looks for an event by frame, kind and key without regard to its position in the list, so the
    // key checks don't depend on how events within one frame are ordered.
    auto has = [&](int frame, InputEventKind kind, KeyCode key) {
        for (const RecordedEvent& e : recording.events) {
            if (e.frame == frame && e.kind == kind && e.key == key) return true;
        }
        return false;
    };
    // 30 frames of waiting, then each `key` is pressed and released before its own frame.
    EXPECT_TRUE(has(31, InputEventKind::KeyDown, KeyCode::W));
    // The release is in the same frame as the press: a tap lasts one frame, and the second W below
    // is a new press in frame 32.
    EXPECT_TRUE(has(31, InputEventKind::KeyUp, KeyCode::W));
    EXPECT_TRUE(has(32, InputEventKind::KeyDown, KeyCode::W));
    EXPECT_TRUE(has(33, InputEventKind::KeyDown, KeyCode::D));
    EXPECT_TRUE(has(34, InputEventKind::KeyDown, KeyCode::Mouse1));
    bool axis = false;
    for (const RecordedEvent& e : recording.events) {
        // The axis line runs no frame itself, so its value shares frame 34 with the Mouse1 tap
        // that follows it in the script.
        axis |=
            e.frame == 34 && e.kind == InputEventKind::Axis && e.name == "Mouse X" && e.value == 2;
    }
    EXPECT_TRUE(axis) << "the axis is set before the Mouse1 frame";
    ASSERT_GE(recording.events.size(), 1u);
    // A script line that changes the world directly, like this move, is kept as a Command with its
    // text. It comes first because the script moves the camera before the first tap of frame 31.
    EXPECT_EQ(recording.events[0].kind, InputEventKind::Command);
    EXPECT_EQ(recording.events[0].name, "move @FreeCamera 0 8 -20");
    EXPECT_EQ(recording.events[0].frame, 31);
    ASSERT_TRUE(recording.end);
    // In script order: 0.5 s is 30 frames, then W, W, D and Mouse1 take one each, 1 s is 60,
    // RightArrow takes one and 1.2 s is 72, which makes 167.
    EXPECT_EQ(recording.end->frames, 30 + 4 + 60 + 1 + 72);
    ASSERT_EQ(recording.checks.size(), 3u)
        << "the first frame's, then one a second of the 2.78 s run";
    EXPECT_EQ(recording.checks[0].frame, 1);
    EXPECT_EQ(recording.checks[1].frame, 60);
    // A steady run needs a single entry, as a frame length is written when it changes and not once
    // a frame.
    ASSERT_EQ(recording.frameLengths.size(), 1u);
    // Compared exactly, because the length has to survive being written as text and read again
    // without rounding. A slightly different step would add up over the frames.
    EXPECT_EQ(recording.frameLengths[0].seconds, 1.0 / 60);
}

// The central promise: the same seed and the same events give the same world. The outcome reports
// what the player itself compared, and the fixture's checksums then confirm it from outside the
// player.
TEST_F(Replay, AReplayEndsInTheWorldTheRunLeft) {
    const Recording recording = RecordWalk(7);
    const ReplayOutcome outcome = Play(recording, 7);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Finished) << outcome.message;
    // Frames 1, 60 and 120 give three, and the end record at frame 167 the fourth.
    EXPECT_EQ(outcome.checks, 4) << "the first frame's, two once-a-second ones and the end's";
    EXPECT_EQ(outcome.message, "replay ran to its end at frame 167 (2.783 s); 4 checksums matched");
    EXPECT_EQ(replayedChecksum, recordedChecksum);
    EXPECT_EQ(replayedCamera, recordedCamera);
    // The fresh world is a temporary that lives until this statement ends, long enough for its
    // camera to be read. Without this check, two cameras that never moved would also compare equal
    // above.
    EXPECT_NE(recordedCamera, Camera::Main(*ProvingGround(7))->GetTransform().GetPosition())
        << "the keys did fly the camera";
}

// A time scale set by the script is no key or axis, so it has to travel as a command and be run
// again before frame 31 steps. Replayed a frame early or late, the world would have lived through
// a different amount of scaled time.
TEST_F(Replay, ARecordedTimeScaleIsReplayedInItsFrame) {
    const Recording recording = RecordWalk(7, "wait 0.5\ntimescale 3\nwait 1\n");
    ASSERT_GE(recording.events.size(), 1u);
    EXPECT_EQ(recording.events[0].kind, InputEventKind::Command);
    EXPECT_EQ(recording.events[0].name, "timescale 3");
    EXPECT_EQ(recording.events[0].frame, 31);
    const ReplayOutcome outcome = Play(recording, 7);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Finished) << outcome.message;
    EXPECT_EQ(replayedChecksum, recordedChecksum);
}

TEST_F(Replay, WithoutItsScriptCommandsTheReplayDivergesAndSaysWhy) {
    const Recording recording = RecordWalk(7);
    // Has to exist before Play, so that the warning logged during the replay is captured.
    LogCapture log;
    const ReplayOutcome outcome = Play(recording, 7, false);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Diverged);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "replay: this player cannot run the recorded command \"move "
                             "@FreeCamera 0 8 -20\""));
}

// The checksum covers the random generator, so a wrong seed shows at the very first check and not
// when a wanderer first strays. Frame 1 ends at 1/60 s, printed as 0.017.
TEST_F(Replay, AnotherSeedDivergesAtTheFirstFrame) {
    const Recording recording = RecordWalk(7);
    const ReplayOutcome outcome = Play(recording, 8);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Diverged);
    EXPECT_EQ(outcome.frame, 1);
    EXPECT_EQ(outcome.message,
              "replay diverged at 0.017 s (frame 1): the world differs from the recording (made "
              "by build recorder, this is build player)");
}

TEST_F(Replay, AnAlteredEventDivergesAndNamesTheGameLogicWhenItDiffers) {
    Recording recording = RecordWalk(7);
    // Both W taps, in frames 31 and 32, become S. The check at frame 1 still matches, and the
    // first one after the change is at frame 60, so that is where the divergence is reported, not
    // at the altered event.
    for (RecordedEvent& e : recording.events) {
        if (e.key == KeyCode::W) e.key = KeyCode::S;  // the camera flies back instead
    }
    // Changed in the recording in memory, so it no longer equals the "logic" that Play passes. The
    // message then adds the game logic as a likely cause.
    recording.header.gameLogic = "older";
    const ReplayOutcome outcome = Play(recording, 7);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Diverged);
    EXPECT_EQ(outcome.message,
              "replay diverged at 1 s (frame 60): the world differs from the recording (made by "
              "build recorder, this is build player); the game logic differs (older recorded, "
              "logic here)");
}

// Covers the stretch between the last once-a-second check and the end, which the end record's own
// checksum guards.
TEST_F(Replay, ADifferenceAfterTheLastChecksumIsCaughtAtTheEnd) {
    Recording recording = RecordWalk(7);
    // The next regular check would fall on frame 180, beyond the run's 167 frames. The test rests
    // on this, so a longer script would need a later event below.
    ASSERT_EQ(recording.checks.back().frame, 120);
    // Flying left from frame 130 on changes nothing any once-a-second checksum sees.
    recording.events.push_back({.frame = 130, .kind = InputEventKind::KeyDown, .key = KeyCode::A});
    const ReplayOutcome outcome = Play(recording, 7);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Diverged);
    // Counts the checks that matched, at frames 1, 60 and 120; the failing one at the end is not
    // included.
    EXPECT_EQ(outcome.checks, 3);
    EXPECT_TRUE(outcome.message.starts_with("replay diverged at the end, at 2.783 s (frame 167)"))
        << outcome.message;
}

// Drives the recorder by hand, without a script, to stop in the middle of a run. The W press falls
// in frame 21 and its release in frame 91, after 20 and then 70 more frames.
TEST_F(Replay, ARunCutShortByACrashReplaysToWhereItStopped) {
    std::unique_ptr<World> world = ProvingGround(3);
    std::string error;
    auto recorder = ReplayRecorder::Start(*world, file, Header(3), &error);
    ASSERT_TRUE(recorder) << error;
    InputSystem& input = InputSystem::Of(*world);
    world->RunFrames(20);
    input.PressKey(KeyCode::W);
    world->RunFrames(70);
    input.ReleaseKey(KeyCode::W);
    world->RunFrames(1);
    // What a crash would leave: every frame's lines are on disk without the end record.
    const std::string kept = ReadBytes(file);
    // Read at frame 91, the same frame the file's last event belongs to, so the replay's final
    // state can be compared with it.
    const uint64_t atCrash = WorldChecksum(*world);
    // The bytes were copied before this, so whatever the recorder writes when it is destroyed
    // cannot reach the recording parsed below.
    recorder.reset();
    std::optional<Recording> recording = ParseRecording(kept, "crash.rec", &error);
    ASSERT_TRUE(recording) << error;
    EXPECT_FALSE(recording->end);
    const ReplayOutcome outcome = Play(*recording, 3);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Finished) << outcome.message;
    // The checks at frames 1 and 60. There is no end record, so nothing is compared at frame 91 by
    // the player, and the test compares the checksums itself.
    EXPECT_EQ(outcome.checks, 2);
    EXPECT_EQ(outcome.frame, 91) << "up to the last frame the file knows of: the key release";
    EXPECT_EQ(replayedChecksum, atCrash);
    EXPECT_NE(outcome.message.find("without its end record"), std::string::npos) << outcome.message;
}

// With a window the frame length comes from the clock, so a replay must repeat the recorded
// lengths instead of stepping by a fixed 1/60 s.
TEST_F(Replay, AWindowsFrameLengthsAreReplayedExactly) {
    std::unique_ptr<World> world = ProvingGround(5);
    std::string error;
    auto recorder = ReplayRecorder::Start(*world, file, Header(5), &error);
    ASSERT_TRUE(recorder) << error;
    InputSystem& input = InputSystem::Of(*world);
    // A real clock's frames: uneven, one long stall.
    const double lengths[] = {0.016, 0.0171, 0.0158, 0.4, 0.016, 0.033};
    input.PressKey(KeyCode::D);
    // Neighbouring entries differ, also where the list wraps from 0.033 to 0.016, so every step
    // changes the length. That is why more than 50 lengths are expected below, where a steady run
    // has one.
    for (int i = 0; i < 60; ++i) world->Step(lengths[i % 6]);
    input.ReleaseKey(KeyCode::D);
    world->Step(0.016);
    recorder->Finish();
    const uint64_t recorded = WorldChecksum(*world);
    std::optional<Recording> recording = ReadRecording(file, &error);
    ASSERT_TRUE(recording) << error;
    EXPECT_GT(recording->frameLengths.size(), 50u);
    const ReplayOutcome outcome = Play(*recording, 5);
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Finished) << outcome.message;
    EXPECT_EQ(replayedChecksum, recorded);
}

// Feeds input from inside the frame, as a component reacting to the game would.
class FeedsInputInUpdate : public Component {
  public:
    void Update() override {
        // The frame count makes the value a new one every frame. An unchanged value would not be
        // recorded anyway, and the test would prove nothing.
        InputSystem::Of(GetWorld()).SetAxis("Fed", GetWorld().GetTime().frameCount);
    }
};

// Input fed by a component during the frame is left out, because the component runs again in the
// replay and feeds it again. Recording it too would apply it twice.
TEST_F(Replay, OnlyInputFromOutsideTheFrameIsRecorded) {
    World world;
    AddDefaultSystems(world);
    world.CreateObject("Feeder").AddComponent<FeedsInputInUpdate>();
    std::string error;
    auto recorder = ReplayRecorder::Start(world, file, Header(0), &error);
    ASSERT_TRUE(recorder) << error;
    InputSystem& input = InputSystem::Of(world);
    auto jump = input.GetVirtualControls().RegisterVirtualButton("Jump");
    world.RunFrames(2);
    jump->Pressed();
    input.SetAxis("Outside", 0.5f);
    input.SetAxis("Outside", 0.5f);  // no change, nothing new to record
    // Two frames have run, so the button and the axis set just above belong to frame 3.
    world.RunFrames(1);
    recorder->Finish();
    std::optional<Recording> recording = ReadRecording(file, &error);
    ASSERT_TRUE(recording) << error;
    // Exactly two: the button and one axis change. The repeated axis value and the three values
    // fed under "Fed" are absent.
    ASSERT_EQ(recording->events.size(), 2u) << FormatRecording(*recording);
    EXPECT_EQ(recording->events[0].kind, InputEventKind::VirtualButtonDown);
    EXPECT_EQ(recording->events[0].name, "Jump");
    EXPECT_EQ(recording->events[0].frame, 3);
    EXPECT_EQ(recording->events[1].name, "Outside");
}

// Screen size and mouse place are state the world already holds when recording begins. A replay
// starts in a fresh world, so they are written as events of frame 1, though they were fed before
// the recorder existed.
TEST_F(Replay, TheScreenAndMouseTheWindowReportedBeforeTheRecordingStartsAreInIt) {
    World world;
    AddDefaultSystems(world);
    InputSystem& input = InputSystem::Of(world);
    input.Feed({.kind = InputEventKind::ScreenSize, .position = {1280, 720}});
    input.SetMousePosition({600, 300});
    std::string error;
    auto recorder = ReplayRecorder::Start(world, file, Header(0), &error);
    ASSERT_TRUE(recorder) << error;
    world.Step();
    recorder->Finish();
    std::optional<Recording> recording = ReadRecording(file, &error);
    ASSERT_TRUE(recording) << error;
    ASSERT_EQ(recording->events.size(), 2u) << FormatRecording(*recording);
    EXPECT_EQ(recording->events[0].kind, InputEventKind::ScreenSize);
    EXPECT_EQ(recording->events[0].position, glm::vec2(1280, 720));
    EXPECT_EQ(recording->events[0].frame, 1);
    EXPECT_EQ(recording->events[1].position, glm::vec2(600, 300));
}

// The folders in this path don't exist, so the file cannot be opened. Start then returns nothing
// and explains through the error string, leaving the caller to decide what to do.
TEST_F(Replay, AFileThatCannotBeWrittenIsSaidSo) {
    World world;
    AddDefaultSystems(world);
    std::string error;
    EXPECT_FALSE(ReplayRecorder::Start(world, temp.File("no/such/folder.rec"), Header(0), &error));
    EXPECT_EQ(error, "cannot write the recording " + temp.File("no/such/folder.rec").string());
}

// Events for frames already gone can no longer be applied. The player compares the world's frame,
// 40, with the first input's, 31, and refuses at once instead of reporting a misleading divergence
// later.
TEST_F(Replay, AWorldPastTheRecordingsFirstFrameIsRefused) {
    const Recording recording = RecordWalk(7);
    std::unique_ptr<World> world = ProvingGround(7);
    world->RunFrames(40);
    ReplayPlayer player(*world, recording, "player", "logic");
    const ReplayOutcome outcome = player.Run();
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Refused);
    EXPECT_EQ(outcome.message,
              "the recording has input for frame 31, but this world is already past it (frame 40)");
}

TEST_F(Replay, AStoppingFrameHookEndsTheReplayThere) {
    const Recording recording = RecordWalk(7);
    std::unique_ptr<World> world = ProvingGround(7);
    ReplayPlayer player(*world, recording, "player", "logic");
    // With a frame hook set, the hook steps the world itself, with the length the player hands it,
    // and its result says whether to go on. A hook that forgets to step would leave the world
    // standing still.
    player.SetFrameHook([](World& w, double seconds) {
        w.Step(seconds);
        // False for the first time once frame 10 has run, so the replay stops after that frame and
        // not before it.
        return w.GetTime().frameCount < 10;
    });
    const ReplayOutcome outcome = player.Run();
    EXPECT_EQ(outcome.result, ReplayOutcome::Result::Stopped);
    EXPECT_EQ(outcome.message, "replay stopped at frame 10 of 167");
}

}  // namespace
}  // namespace engine
