// Fingers reach the UI as pointers of their own, and code-made textures draw through the UI
// pass, uploaded once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "tests/frontend/window_fixture.h"

namespace frontend::testing {
namespace {

// Holds the canvas that Rect parents its objects to and the click log that tests compare in order.
// The canvas is made in SetUp after the base SetUp, which creates the world it lives in.
class TouchWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        canvas = &world->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Places a rect by its top left corner in window pixels, y counted downwards. Anchors and
    // pivot sit at the parent's top left and y is negated because UI positions grow upwards, so y
    // = 300 becomes an anchored y of -300.
    engine::Object& Rect(const std::string& name, float x, float y, float w, float h) {
        engine::Object& object = world->CreateObject(name, canvas);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
        rect.anchoredPosition = {x, -y};
        rect.sizeDelta = {w, h};
        return object;
    }

    void AddButton(const std::string& name, float x, float y) {
        engine::Object& object = Rect(name, x, y, 200, 200);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>().onClick.AddListener(
            [this, name] { clicks.push_back(name); });
    }

    // Touch positions are fractions of the window.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        // The divisors are the fixture's window size, so (200, 400) goes out as about (0.156,
        // 0.556). A window of another size would put the finger elsewhere.
        event.tfinger.x = x / 1280.0f;
        event.tfinger.y = y / 720.0f;
        SDL_PushEvent(&event);
    }

    engine::Object* canvas = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(TouchWindowTest, TwoFingersPressTwoButtonsAtOnce) {
    AddButton("Left", 100, 300);
    AddButton("Right", 900, 300);
    RunFrames(1);
    // Each finger lands in the centre of its button: Left spans 100 to 300 and Right 900 to 1100
    // across, both 300 to 500 down.
    PushFinger(SDL_FINGERDOWN, 11, 200, 400);
    PushFinger(SDL_FINGERDOWN, 12, 1000, 400);
    RunFrames(1);
    EXPECT_EQ(engine::InputSystem::Of(*world).LastDeviceUsed(), engine::InputDevice::Touch);
    EXPECT_TRUE(engine::InputSystem::Of(*world).GetMouseButton(0)) << "the first finger taps";
    // The second finger lifts first, so the expected order is Right, then Left: a release clicks
    // the button its own finger pressed while the other finger stays down.
    PushFinger(SDL_FINGERUP, 12, 1000, 400);
    RunFrames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
    PushFinger(SDL_FINGERUP, 11, 200, 400);
    RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&key);
    RunFrames(1);
    EXPECT_EQ(engine::InputSystem::Of(*world).LastDeviceUsed(), engine::InputDevice::KeyboardMouse);
}

TEST_F(TouchWindowTest, ARawImageDrawsItsTextureAndUploadsItOnce) {
    auto texture = std::make_shared<engine::UiTexture>(4, 4);
    texture->Fill({0.9f, 0.1f, 0.1f, 1});
    // The last column is blue. The UV rect set below ends at half the width, so it takes in
    // columns 0 and 1 only.
    for (int y = 0; y < 4; ++y) texture->SetPixel(3, y, {0.1f, 0.1f, 0.9f, 1});
    texture->MarkChanged();
    auto& image = Rect("Map", 400, 200, 400, 400).AddComponent<engine::RawImage>();
    image.texture = texture;
    // Only the left half of the texture: all red.
    image.SetUvRect({0, 0}, {0.5f, 1});
    // The first frames get the initial upload out of the way, so the count read next is a baseline
    // and the following three frames must leave it alone.
    RunFrames(3);
    const auto uploads = frontend->GetRenderer().Ui().RawTextures().Uploads();
    RunFrames(3);
    EXPECT_EQ(frontend->GetRenderer().Ui().RawTextures().Uploads(), uploads);
    // The sampled square lies 100 pixels inside the image on each side, away from its edges. Red
    // of 0.9 is about 230 and blue of 0.1 about 26, so the limits of 180 and 80 leave room for
    // rounding.
    const auto colour = MeanColor(Capture(), {500, 300, 200, 200});
    EXPECT_GT(colour[0], 180);
    EXPECT_LT(colour[2], 80);

    // No pixel differs here: the mark alone must cause exactly one more upload.
    texture->MarkChanged();
    RunFrames(1);
    EXPECT_EQ(frontend->GetRenderer().Ui().RawTextures().Uploads(), uploads + 1);
}

}  // namespace
}  // namespace frontend::testing
