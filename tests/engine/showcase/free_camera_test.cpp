/*
 * Flies a FreeCamera with simulated keys and mouse axes and checks where it ends up and which way
 * it faces. The fixture builds a world with the default systems and fixed speeds, and Hold turns a
 * set of keys into a second of flight. Input set on the InputSystem takes effect when the world
 * steps, so each check comes after at least one frame. The last test builds a second world,
 * because it needs a camera that was already turned when the component was added.
 */
#include "engine/showcase/free_camera.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/runtime/default_systems.h"

namespace engine {
namespace {

// A camera at the origin looking along +z, flown for a second (60 frames) by held keys.
class FreeCameraTest : public ::testing::Test {
  protected:
    // Round speeds keep the expected travel easy to read: one second covers 5 units, or 15 with
    // Shift.
    FreeCameraTest() {
        AddDefaultSystems(world);
        camera = &world.CreateObject("Camera").AddComponent<FreeCamera>();
        camera->moveSpeed = 5;
        camera->fastMultiplier = 3;
    }
    InputSystem& Input() { return InputSystem::Of(world); }
    Transform& Eye() { return camera->GetTransform(); }
    // Releasing the keys at the end lets one test call Hold several times without keys adding up.
    void Hold(std::initializer_list<KeyCode> keys, int frames = 60) {
        for (KeyCode k : keys) Input().PressKey(k);
        world.RunFrames(frames);
        for (KeyCode k : keys) Input().ReleaseKey(k);
        world.Step();  // the release is seen from the next frame on
    }
    // One frame at speed 5 covers about 0.083 units, so a tolerance of 0.02 absorbs rounding but
    // still catches a frame too many or too few.
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
        EXPECT_LT(glm::distance(actual, expected), 0.02f)
            << what << ": at (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    World world;
    FreeCamera* camera = nullptr;
};

TEST_F(FreeCameraTest, KeysFlyAlongTheViewAndStraightUpOrDown) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        glm::vec3 travel;
        const char* what;
    };
    // Two keys together must not fly faster than one: about 3.54 on each axis gives a total length
    // of 5.
    const float diagonal = 5 / std::sqrt(2.0f);
    for (const Case& c : {Case{{KeyCode::W}, {0, 0, 5}, "W"}, Case{{KeyCode::S}, {0, 0, -5}, "S"},
                          Case{{KeyCode::D}, {5, 0, 0}, "D"}, Case{{KeyCode::A}, {-5, 0, 0}, "A"},
                          Case{{KeyCode::E}, {0, 5, 0}, "E"}, Case{{KeyCode::Q}, {0, -5, 0}, "Q"},
                          Case{{KeyCode::W, KeyCode::D}, {diagonal, 0, diagonal}, "W+D"},
                          Case{{KeyCode::W, KeyCode::LeftShift}, {0, 0, 15}, "W+Shift"},
                          Case{{KeyCode::W, KeyCode::S}, {0, 0, 0}, "W+S"}}) {
        // The cases share one camera, so each starts again from the origin. None of these keys
        // turns it, so the view stays along +z.
        Eye().SetPosition({0, 0, 0});
        Hold(c.keys);
        ExpectNear(Eye().GetPosition(), c.travel, c.what);
    }
}

TEST_F(FreeCameraTest, ItFliesWhileTheGameIsPaused) {
    // With a time scale of 0 the scaled frame time is zero, so the camera has to move by unscaled
    // time.
    world.GetTime().timeScale = 0;
    Hold({KeyCode::W});
    ExpectNear(Eye().GetPosition(), {0, 0, 5}, "paused");
}

TEST_F(FreeCameraTest, TheMouseLooksOnlyWhileTheRightButtonIsHeld) {
    camera->lookSensitivity = 3;
    // The axes keep their values between steps: the same 10 and 5 are ignored in the first frame
    // and applied in the second, once the button is down. At sensitivity 3 that is 10 * 3 = 30
    // degrees of yaw and 5 * 3 = 15 of pitch, negative for up.
    Input().SetAxis("Mouse X", 10);  // 100 pixels to the right in one frame
    Input().SetAxis("Mouse Y", 5);   // 50 pixels up
    world.Step();
    EXPECT_FLOAT_EQ(camera->Yaw(), 0) << "no button, no look";
    Input().PressKey(KeyCode::Mouse1);
    world.Step();
    EXPECT_NEAR(camera->Yaw(), 30, 1e-3f);
    EXPECT_NEAR(camera->Pitch(), -15, 1e-3f) << "moving the mouse up looks up";
    // The button is still held, so without zeroing the axes the view would go on turning during
    // the flight below.
    Input().SetAxis("Mouse X", 0);
    Input().SetAxis("Mouse Y", 0);
    world.Step();
    // Looking right and up, W now flies that way.
    const glm::vec3 view = Eye().Forward();
    // A yaw of 30 and a pitch of -15 give x = sin 30 * cos 15, about 0.48, and y = sin 15, about
    // 0.26.
    EXPECT_GT(view.x, 0.4f);
    EXPECT_GT(view.y, 0.2f);
    Hold({KeyCode::W});
    ExpectNear(Eye().GetPosition(), view * 5.0f, "along the view");
}

TEST_F(FreeCameraTest, ArrowKeysTurnAndTiltAndTheTiltStopsShortOfStraightUp) {
    camera->keyLookSpeed = 45;
    Hold({KeyCode::RightArrow});
    EXPECT_NEAR(camera->Yaw(), 45, 0.01f);
    // Two seconds to the left take off 90 degrees: 45 - 90 = -45, which wraps to 315.
    Hold({KeyCode::LeftArrow}, 120);
    EXPECT_NEAR(camera->Yaw(), 315, 0.01f) << "heading wraps into [0, 360)";
    // Four seconds would tilt by 180 degrees, far past the limit, so the pitch has to stop at -89.
    Hold({KeyCode::UpArrow}, 240);
    EXPECT_FLOAT_EQ(camera->Pitch(), -89);
    EXPECT_GT(Eye().Forward().y, 0.99f);
}

TEST_F(FreeCameraTest, ItStartsFromTheViewItWasPlacedWith) {
    World placed;
    AddDefaultSystems(placed);
    FreeCamera* c;
    {
        // The suspension ends with this block and no frame is stepped before the angles are read,
        // so the camera must have taken over the view by then.
        auto hold = placed.SuspendLifecycle();
        Object& object = placed.CreateObject("Placed");
        object.GetTransform().SetEulerAngles({20, 250, 0});
        c = &object.AddComponent<FreeCamera>();
    }
    EXPECT_NEAR(c->Pitch(), 20, 1e-3f);
    EXPECT_NEAR(c->Yaw(), 250, 1e-3f);
    // Only the heading is turned here; a camera that had started from a pitch of 0 would lose the
    // 20 degrees in this frame.
    InputSystem::Of(placed).PressKey(KeyCode::LeftArrow);
    placed.Step();
    EXPECT_NEAR(placed.Find("Placed")->GetTransform().GetEulerAngles().x, 20, 1e-2f)
        << "turning keeps the pitch it was placed with";
}

}  // namespace
}  // namespace engine
