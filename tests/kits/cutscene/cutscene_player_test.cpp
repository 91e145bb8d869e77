/*
 * Runs a CutscenePlayer in a small engine world and checks what it does to the objects it is wired
 * to: a camera, a gate, a subtitle text and its root. A test fills in the player's length, shots,
 * activations or lines, calls Play, then advances the world by counted frames and reads the
 * results back. Play itself carries out what is due at time 0, so some checks stand before the
 * first frame. Frame counts add up within a test, and several checks run one frame past a time
 * mark to stay clear of rounding.
 */
#include "kits/cutscene/cutscene_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine_types.h"
#include "engine/ui/text.h"
#include "kits/cutscene/register_cutscene_types.h"

namespace kits {
namespace {

// Frames of the default virtual clock (1/60 s) in a number of seconds.
constexpr int Frames(double seconds) {
    // Adding a half rounds to the nearest frame where the cast alone would cut off: 0.9 s must
    // give 54 frames even if the product comes out a hair below 54.
    return static_cast<int>(seconds * 60 + 0.5);
}

class CutscenePlayerTest : public ::testing::Test {
  protected:
    CutscenePlayerTest() {
        engine::RegisterEngineTypes();
        RegisterCutsceneTypes();
        holder = &world.CreateObject("Intro");
        cam = &world.CreateObject("IntroCamera");
        gate = &world.CreateObject("Gate");
        subtitleRoot = &world.CreateObject("Subtitle");
        line = &subtitleRoot->AddComponent<engine::Text>();
        player = &holder->AddComponent<CutscenePlayer>();
        player->camera = cam;
        player->subtitleText = line;
        player->subtitleRoot = subtitleRoot;
        player->onFinished.AddListener([this] { ++finished; });
    }

    // The pointers below refer to objects and components made in this world. GoogleTest builds a
    // new fixture for each test, so no playback state carries over.
    engine::World world;
    engine::Object* holder;
    engine::Object* cam;
    engine::Object* gate;
    engine::Object* subtitleRoot;
    engine::Text* line;
    CutscenePlayer* player;
    // A count, not a flag, so that a second onFinished shows up as well as a missing one.
    int finished = 0;
};

TEST_F(CutscenePlayerTest, RaisesOnFinishedOnceAtItsLengthInGameTime) {
    player->length = 2;
    player->Play();
    // 119 frames leave the cut scene one short of its 2 s; the 120th ends it.
    world.RunFrames(Frames(2) - 1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(finished, 0);
    world.RunFrames(1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(finished, 1);
    world.RunFrames(Frames(3));
    EXPECT_EQ(finished, 1);
}

TEST_F(CutscenePlayerTest, StallsWhileTheTimeScaleIsZero) {
    player->length = 1;
    player->Play();
    world.RunFrames(Frames(0.5));
    world.GetTime().timeScale = 0;
    // 300 frames at scale 0 add nothing, so the 30 frames before and the 30 after make up the
    // whole second.
    world.RunFrames(Frames(5));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->Elapsed(), 0.5f);
    world.GetTime().timeScale = 1;
    world.RunFrames(Frames(0.5));
    EXPECT_EQ(finished, 1);
}

TEST_F(CutscenePlayerTest, StopHaltsWithoutFinishingAndPlayStartsAgainFromTheBeginning) {
    player->length = 1;
    player->lines = {{0, 1, "", "Hold the gate!"}};
    player->Play();
    world.RunFrames(Frames(0.5));
    player->Stop();
    EXPECT_FALSE(subtitleRoot->ActiveSelf());
    world.RunFrames(Frames(2));
    EXPECT_EQ(finished, 0);

    player->Play();
    EXPECT_EQ(line->text, "Hold the gate!");
    // Had Play resumed at 0.5 s, 30 frames would have ended it; still running after 59 proves a
    // start from zero.
    world.RunFrames(Frames(1) - 1);
    EXPECT_EQ(finished, 0);
    world.RunFrames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(CutscenePlayerTest, SwitchesObjectsOnceEachInTimeOrderEvenInOneLongFrame) {
    engine::Object& rider = world.CreateObject("Rider");
    rider.SetActive(false);
    // Listed out of order: the later switch must not be undone by the earlier one.
    player->activations = {{1.0f, gate, false}, {0.5f, gate, true}, {0.0f, &rider, true}};
    gate->SetActive(false);
    player->length = 2;
    player->Play();
    EXPECT_TRUE(rider.ActiveSelf()) << "a switch at 0 happens as the cut scene starts";
    EXPECT_FALSE(gate->ActiveSelf());

    // 31 frames reach about 0.517 s, past the switch at 0.5; the next 30 reach about 1.017 s, past
    // the one at 1.
    world.RunFrames(Frames(0.5) + 1);
    EXPECT_TRUE(gate->ActiveSelf());
    world.RunFrames(Frames(0.5));
    EXPECT_FALSE(gate->ActiveSelf());

    // Switched back by someone else: the cut scene does not switch it again.
    gate->SetActive(true);
    // 54 more frames make 115, about 1.92 s, so the cut scene is still short of its 2 s and could
    // have switched the gate again.
    world.RunFrames(Frames(0.9));
    EXPECT_TRUE(gate->ActiveSelf());

    // A frame far longer than the gaps still makes every switch, in time order.
    gate->SetActive(false);
    rider.SetActive(false);
    // This Play comes while the first run is still going. It must make the switch at 0 anew, or
    // the rider just turned off would stay off.
    player->Play();
    world.GetTime().timeScale = 6;  // a frame of 0.1 s after scaling by six
    world.RunFrames(1);
    world.RunFrames(1);
    EXPECT_TRUE(rider.ActiveSelf());
    EXPECT_FALSE(gate->ActiveSelf());
}

TEST_F(CutscenePlayerTest, ASwitchWithoutTargetIsLoggedAndTheRestStillHappen) {
    engine::LogCapture log;
    // Both switches are due at 0, so Play makes them before it returns, and the entry without a
    // target comes first to show that it does not end the pass.
    player->activations = {{0, nullptr, true}, {0, gate, false}};
    player->length = 1;
    player->Play();
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no target"));
    world.RunFrames(Frames(1));
    EXPECT_EQ(finished, 1);
}

TEST_F(CutscenePlayerTest, ShowsEachSubtitleForItsTimeAndHidesTheRootBetween) {
    engine::Object& speakerObject = world.CreateObject("Speaker");
    auto& speaker = speakerObject.AddComponent<engine::Text>();
    player->lines = {{0.5f, 1.0f, "Aldric", "Riders at the ford."},
                     {2.0f, 1.0f, "Mira", "Then we ride to meet them."}};
    player->length = 3.5f;
    player->Play();
    EXPECT_FALSE(subtitleRoot->ActiveSelf());
    EXPECT_EQ(line->text, "");

    // The lines cover 0.5 to 1.5 s and 2 to 3 s. The checks fall at about 0.52, 1.52 and 2.02 s:
    // inside the first, in the gap, inside the second.
    world.RunFrames(Frames(0.5) + 1);
    EXPECT_TRUE(subtitleRoot->ActiveSelf());
    EXPECT_EQ(line->text, "Aldric: Riders at the ford.") << "no speaker label: the name leads";

    world.RunFrames(Frames(1));
    EXPECT_FALSE(subtitleRoot->ActiveSelf());

    // Set in the middle of playback: the next line puts the name in this label and leaves it out
    // of the subtitle text.
    player->speakerText = &speaker;
    world.RunFrames(Frames(0.5));
    EXPECT_TRUE(subtitleRoot->ActiveSelf());
    EXPECT_EQ(speaker.text, "Mira");
    EXPECT_EQ(line->text, "Then we ride to meet them.");

    world.RunFrames(Frames(1.5));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(subtitleRoot->ActiveSelf());
    EXPECT_EQ(line->text, "");
}

TEST_F(CutscenePlayerTest, MovesTheCameraAlongTheCurrentShotLookingAtItsTarget) {
    engine::Object& keep = world.CreateObject("Keep");
    keep.GetTransform().SetPosition({0, 0, 20});
    // A key holds a position, the seconds taken to reach it, and an ease. The first takes 0 s, so
    // the shot opens there; the second is reached at 2 s, which puts the camera at x = 5 after one
    // second.
    CutsceneShot glide{
        0,
        {{{0, 5, 0}, 0, CutsceneEase::Linear}, {{10, 5, 0}, 2, CutsceneEase::Linear}},
        &keep,
        {}};
    CutsceneShot close{3, {{{-4, 2, 6}, 0, CutsceneEase::Linear}}, nullptr, {-4, 2, 16}};
    player->shots = {close, glide};  // shots are chosen by time, not by list order
    player->length = 4;
    player->Play();
    engine::Transform& transform = cam->GetTransform();
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
    EXPECT_TRUE(near(transform.GetPosition(), {0, 5, 0}));

    world.RunFrames(Frames(1));
    EXPECT_TRUE(near(transform.GetPosition(), {5, 5, 0}));
    glm::vec3 toKeep = glm::normalize(glm::vec3(0, 0, 20) - transform.GetPosition());
    EXPECT_GT(glm::dot(transform.Forward(), toKeep), 0.999f);

    // Now at 2.5 s: the glide's keys ran out at 2 s and the next shot begins only at 3.
    world.RunFrames(Frames(1.5));
    EXPECT_TRUE(near(transform.GetPosition(), {10, 5, 0})) << "the shot holds its last point";

    world.RunFrames(Frames(1));
    EXPECT_TRUE(near(transform.GetPosition(), {-4, 2, 6})) << "the next shot cuts in";
    // With no object to look at, the shot uses its fixed point: from (-4, 2, 6) to (-4, 2, 16) is
    // straight along +z.
    EXPECT_GT(glm::dot(transform.Forward(), glm::vec3(0, 0, 1)), 0.999f);
}

TEST_F(CutscenePlayerTest, PlaysFromTheStartEachTimeItIsEnabledWhenAskedTo) {
    player->playOnEnable = true;
    player->length = 1;
    // The player was enabled before playOnEnable was set, so the holder has to go off and on to
    // start it.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    world.RunFrames(Frames(0.5));
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(player->Elapsed(), 0);
    world.RunFrames(Frames(1));
    // One finish in all: the run cut short at 0.5 s did not raise onFinished.
    EXPECT_EQ(finished, 1);
}

TEST_F(CutscenePlayerTest, WithoutLengthItLastsUntilItsLastShotSwitchOrLine) {
    struct Case {
        std::vector<CutsceneShot> shots;
        std::vector<CutsceneActivation> activations;
        std::vector<CutsceneLine> lines;
        float expected;
    };
    // A shot ends at its start plus its key durations, 1 + 0.5 + 2 = 3.5; a switch ends at its own
    // time, 4; a line at start plus duration, 2 + 3 = 5.
    const std::vector<Case> cases = {
        {{{1, {{{0, 0, 0}, 0.5f}, {{1, 0, 0}, 2}}, nullptr, {}}}, {}, {}, 3.5f},
        {{}, {{4, nullptr, true}}, {}, 4},
        {{}, {}, {{2, 3, "", "x"}}, 5},
        {{}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        player->shots = c.shots;
        player->activations = c.activations;
        player->lines = c.lines;
        EXPECT_FLOAT_EQ(player->Length(), c.expected);
    }
    // Nothing to play ends at once.
    player->Play();
    EXPECT_EQ(finished, 1);
}

TEST_F(CutscenePlayerTest, ACutSceneRestartedFromItsOwnEndPlaysAgainInFull) {
    player->length = 1;
    player->lines = {{0, 0.5f, "", "Again."}};
    // Play is called from inside the onFinished event, so whatever the player clears at its end
    // must not wipe out the run that has just begun.
    player->onFinished.AddListener([this] { player->Play(); });
    player->Play();
    world.RunFrames(Frames(1));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(subtitleRoot->ActiveSelf()) << "the restart shows its first line at once";
    EXPECT_EQ(line->text, "Again.");
    world.RunFrames(Frames(1));
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace kits
