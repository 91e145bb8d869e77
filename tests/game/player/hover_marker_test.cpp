/*
 * Checks a marker that hangs over an enemy, turns toward the main camera and bobs about its
 * resting height. The fixture parents the marker to the enemy at local height 2.2 and leaves it
 * inactive; the tests then add what they need, activate it and step the world. Direction is
 * compared on the ground plane and lean through the up vector, so either can fail without the
 * other.
 */
#include "game/player/hover_marker.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "marker_world.h"

namespace game {
namespace {

class HoverMarkerTest : public testing::MarkerTest {
  protected:
    HoverMarkerTest() {
        enemy = &Enemy("Raider", {4, 0, 10});
        marker = &world->CreateObject("LockOnMarker", enemy);
        marker->GetTransform().localPosition = {0, 2.2f, 0};
        marker->SetActive(false);
        hover = &marker->AddComponent<HoverMarker>();
    }

    // The marker's forward on the ground plane.
    glm::vec3 Facing() const {
        glm::vec3 f = marker->GetTransform().Forward();
        // Leaves a usable direction only while the marker does not point straight up or down, as a
        // zero vector cannot be normalized.
        f.y = 0;
        return glm::normalize(f);
    }

    engine::Object* enemy = nullptr;
    engine::Object* marker = nullptr;
    HoverMarker* hover = nullptr;
};

TEST_F(HoverMarkerTest, ItTurnsUprightTowardTheCameraWhereverTheCameraGoes) {
    engine::Object& eye = world->CreateObject("Eye");
    eye.AddComponent<engine::Camera>().isMain = true;
    marker->SetActive(true);
    // Two spots lie above the marker's rest at 2.2 and one, at 1.5, lies below it, so a marker
    // that pitched toward the camera would fail the upright check.
    for (glm::vec3 at : {glm::vec3(4, 3, 2), glm::vec3(-6, 8, 10), glm::vec3(10, 1.5f, 16)}) {
        eye.GetTransform().SetPosition(at);
        world->Step();
        glm::vec3 toward = at - marker->GetTransform().GetPosition();
        toward.y = 0;
        EXPECT_GT(glm::dot(Facing(), glm::normalize(toward)), 0.9999f);
        // Upright: no lean toward a camera above it.
        EXPECT_NEAR(marker->GetTransform().Up().y, 1, 1e-4f);
    }
}

TEST_F(HoverMarkerTest, ItBobsWithinItsHeightAboutItsPlaceStartingFromTheTop) {
    hover->bobHeight = 0.1f;
    hover->bobRate = 1;
    marker->SetActive(true);
    world->Step();
    EXPECT_NEAR(marker->GetTransform().localPosition.y, 2.3f, 0.01f);
    // Starts above the bob's top of 2.3, so the first sample replaces it. The check after the loop
    // proves the marker came down to 2.2 - 0.1 = 2.1, which the bound inside the loop would not.
    float lowest = 10;
    for (int i = 0; i < 120; ++i) {
        world->Step();
        const glm::vec3 at = marker->GetTransform().localPosition;
        ASSERT_LE(std::abs(at.y - 2.2f), 0.1f + 1e-5f);
        ASSERT_EQ(at.x, 0);
        ASSERT_EQ(at.z, 0);
        lowest = std::min(lowest, at.y);
    }
    EXPECT_NEAR(lowest, 2.1f, 0.01f);
    // Shown again later: back at the top, not where the last showing left it.
    marker->SetActive(false);
    world->RunSeconds(0.37);
    marker->SetActive(true);
    world->Step();
    EXPECT_NEAR(marker->GetTransform().localPosition.y, 2.3f, 0.01f);
}

TEST_F(HoverMarkerTest, WithoutACameraItOnlyBobs) {
    engine::LogCapture log;
    marker->SetActive(true);
    // Compared exactly later: without a main camera the rotation stays as it was.
    const glm::quat held = marker->GetTransform().GetRotation();
    world->RunFrames(10);
    EXPECT_EQ(marker->GetTransform().GetRotation(), held);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
