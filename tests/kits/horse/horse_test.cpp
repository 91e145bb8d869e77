#include "kits/horse/horse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "tests/kits/horse/horse_world.h"

namespace kits::test {
namespace {

float WrapDegrees(float degrees) {
    return std::remainder(degrees, 360.0f);
}

float Ground(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(HorseGaitTest, EachGaitStartsHalfwayToTheNextCycle) {
    struct Case {
        float speed;
        HorseGait gait;
    } cases[] = {{0, HorseGait::Stand},     {0.4f, HorseGait::Stand}, {0.45f, HorseGait::Walk},
                 {1.7f, HorseGait::Walk},   {2.6f, HorseGait::Walk},  {2.65f, HorseGait::Trot},
                 {3.6f, HorseGait::Trot},   {6.2f, HorseGait::Trot},  {6.3f, HorseGait::Gallop},
                 {12.0f, HorseGait::Gallop}};
    for (const Case& c : cases) {
        EXPECT_EQ(GaitAtSpeed(c.speed, 1.7f, 3.6f, 9.0f), c.gait) << "at " << c.speed << " m/s";
    }
}

class HorseTest : public HorseWorld {
  protected:
    HorseTest() {
        world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->ClearHistory();
        EXPECT_TRUE(rider->Mount(horse));
    }
};

struct GaitCase {
    const char* name;
    float tilt;
    bool sprint;
    HorseGait gait;
    float speed;
};

class HorseGaitByStickTest : public HorseTest, public ::testing::WithParamInterface<GaitCase> {};

TEST_P(HorseGaitByStickTest, TheStickAndSprintPickThePace) {
    const GaitCase& c = GetParam();
    Hold(Stick(0, c.tilt, c.sprint), 4);
    EXPECT_EQ(horse->GetGait(), c.gait);
    EXPECT_NEAR(horse->GetSpeed(), c.speed, 0.01f);
    // The figure's blend gets the same speed, so its hooves do not slide.
    EXPECT_FLOAT_EQ(horse->GetComponentInChildren<engine::Animator>()->GetFloat("speed"),
                    horse->GetSpeed());
    // And the ground covered matches it.
    EXPECT_NEAR(glm::length(horse->GetVelocity()), c.speed, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Gaits, HorseGaitByStickTest,
    ::testing::Values(GaitCase{"Still", 0.05f, false, HorseGait::Stand, 0},
                      GaitCase{"HalfTiltWalks", 0.5f, false, HorseGait::Walk, 1.7f},
                      GaitCase{"FullTiltTrots", 1.0f, false, HorseGait::Trot, 3.6f},
                      GaitCase{"SprintGallops", 1.0f, true, HorseGait::Gallop, 9.0f},
                      GaitCase{"SprintNeedsTheStick", 0.0f, true, HorseGait::Stand, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HorseTest, AtAGallopItTurnsOnAWideCircleNotOnTheSpot) {
    Hold(Stick(0, 1, true), 4);  // up to a gallop along +z
    ASSERT_EQ(horse->GetGait(), HorseGait::Gallop);
    const glm::vec3 start = HorsePosition();
    float lastYaw = horse->GetYaw();
    glm::vec3 last = start;
    float tightest = 1e9f;
    // Stick hard right (world +x) until the horse heads that way.
    Hold(Stick(1, 0, true), 3, [&] {
        const float turned = std::abs(WrapDegrees(horse->GetYaw() - lastYaw));
        const float covered = Ground(HorsePosition(), last);
        lastYaw = horse->GetYaw();
        last = HorsePosition();
        // Radius of this step's arc: ground covered over the angle turned.
        if (turned > 1e-3f) tightest = std::min(tightest, covered / glm::radians(turned));
    });
    EXPECT_NEAR(horse->GetYaw(), 90, 1);
    EXPECT_GE(tightest, horse->gallopTurnRadius * 0.95f);
    // A quarter circle of about the gallop's radius: well on along +z and across along +x.
    const glm::vec3 moved = HorsePosition() - start;
    EXPECT_GT(moved.z, horse->gallopTurnRadius * 0.8f);
    EXPECT_GT(moved.x, horse->gallopTurnRadius * 0.3f);
    EXPECT_EQ(horse->GetGait(), HorseGait::Gallop);
}

TEST_F(HorseTest, TheTurningLimitWidensWithSpeedAndOnlyAStandingHorsePivots) {
    EXPECT_NEAR(horse->TurnRateLimit(0), horse->standingTurnRate, 1e-3f);
    EXPECT_NEAR(horse->TurnRadiusAt(horse->walkSpeed), horse->walkTurnRadius, 1e-3f);
    EXPECT_NEAR(horse->TurnRadiusAt(horse->gallopSpeed), horse->gallopTurnRadius, 1e-3f);
    float previousRadius = 0;
    for (float speed = 0.5f; speed <= 9; speed += 0.5f) {
        // Moving, the turn is the circle's: speed over radius, never a spin in place.
        const float radius = horse->TurnRadiusAt(speed);
        EXPECT_GE(radius, previousRadius);
        previousRadius = radius;
        EXPECT_NEAR(glm::radians(horse->TurnRateLimit(speed)), speed / radius, 1e-4f)
            << "at " << speed << " m/s";
    }
    // From a standstill, a touch of the stick backwards turns it about on the spot first...
    Hold(Stick(0, -0.2f), 1);
    EXPECT_NEAR(horse->GetYaw(), -horse->standingTurnRate, 1.5f);
    EXPECT_LT(glm::length(HorsePosition()), 0.01f);
    // ... then it walks off round the rest of the turn, on a small circle.
    Hold(Stick(0, -0.2f), 7);
    EXPECT_NEAR(std::abs(WrapDegrees(horse->GetYaw())), 180, 1);
    EXPECT_GT(glm::length(HorsePosition()), 0.5f);
    EXPECT_LT(glm::length(HorsePosition()), 4.5f);
}

TEST_F(HorseTest, ItLeapsAtSpeedAndRearsStanding) {
    Hold(Stick(0, 1), 2);  // trotting
    ControlIntent leap = Stick(0, 1);
    leap.jump = true;
    float highest = 0;
    Hold(leap, 1, [&] { highest = std::max(highest, HorsePosition().y); });
    EXPECT_NEAR(highest, horse->jumpHeight, 0.15f);
    EXPECT_FALSE(horse->IsAirborne());
    EXPECT_FALSE(horse->IsRearing());

    Hold(Stick(0, 0), 2);  // to a stand
    ControlIntent rear;
    rear.jump = true;
    world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->ClearHistory();
    Hold(rear, 0.1);
    EXPECT_TRUE(horse->IsRearing());
    const auto& voices =
        world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->StartedVoices();
    EXPECT_TRUE(std::any_of(voices.begin(), voices.end(), [](const auto& voice) {
        return voice.clipPath.ends_with("horse_neigh.wav");
    }));
    // It will not go anywhere while up on its hind legs.
    const glm::vec3 at = HorsePosition();
    Hold(Stick(0, 1), 1.5);
    EXPECT_LT(Ground(HorsePosition(), at), 0.01f);
    Hold(Stick(0, 1), 1.5);
    EXPECT_FALSE(horse->IsRearing());
    EXPECT_GT(Ground(HorsePosition(), at), 0.5f);
}

TEST_F(HorseTest, HoovesBeatInTurnAndAGallopRaisesDust) {
    Hold(Stick(0, 1, true), 4);
    std::vector<std::string> clips;
    for (const auto& voice :
         world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->StartedVoices()) {
        clips.push_back(voice.clipPath);
    }
    const auto count = [&](const std::string& clip) {
        return std::count_if(clips.begin(), clips.end(),
                             [&](const std::string& c) { return c.ends_with(clip); });
    };
    // Four beats a stride of 0.44 s at a gallop, fewer while getting going, each hoof in turn.
    int beats = 0;
    for (const char* hoof : {"hoof_1.wav", "hoof_2.wav", "hoof_3.wav", "hoof_4.wav"}) {
        EXPECT_GT(count(hoof), 3) << hoof;
        beats += static_cast<int>(count(hoof));
    }
    EXPECT_GT(beats, 20);
    int dust = 0;
    for (engine::Object* root : world.RootObjects()) dust += root->GetName() == "HoofDust";
    EXPECT_GT(dust, 0);
    // A standing horse is quiet.
    Hold(Stick(0, 0), 3);
    world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->ClearHistory();
    world.RunSeconds(2);
    EXPECT_TRUE(
        world.GetSystem<engine::AudioSystem>()->GetHeadlessBackend()->StartedVoices().empty());
}

TEST_F(HorseTest, TheFigureAndItsRiderGlideBetweenTheBodysSteps) {
    Hold(Stick(0, 1, true), 4);
    ASSERT_NEAR(horse->GetSpeed(), horse->gallopSpeed, 0.01f);
    engine::Transform& figure = horse->GetComponentInChildren<engine::Animator>()->GetTransform();
    float last = figure.GetPosition().z;
    // Frames of 1/60 s over steps of 1/50 s: the body moves 0.18 m in five frames of six and
    // none in the sixth, the figure 0.15 m in every one.
    Hold(Stick(0, 1, true), 0.5, [&] {
        const float now = figure.GetPosition().z;
        EXPECT_NEAR(now - last, horse->gallopSpeed / 60, 0.01f);
        last = now;
        EXPECT_LE(Ground(figure.GetPosition(), HorsePosition()), 0.2f);
        EXPECT_LT(
            glm::distance(PlayerPosition(), horse->SaddleSocket()->GetTransform().GetPosition()),
            1e-4f);
    });
}

TEST_F(HorseTest, AWallStopsTheHorseRatherThanLettingItRunOnInPlace) {
    AddBox("Wall", {0, 1.5f, 12}, {10, 3, 0.5f});
    world.Step();
    Hold(Stick(0, 1, true), 5);
    EXPECT_LT(HorsePosition().z, 12);
    EXPECT_LT(horse->GetSpeed(), 0.5f);
}

}  // namespace
}  // namespace kits::test
