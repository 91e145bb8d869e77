/*
 * Sets up and tears down a real window with a world attached to it, and gives the window tests
 * their tools for driving and measuring it. SetUp opens the frontend first, since the world takes
 * its OS services from it, and attaches the world last; TearDown goes the other way. Tests queue
 * SDL events, run frames so that the events are handled, then capture a picture and measure it.
 * The measuring functions share one pixel loop that clips to the image.
 */
#include "tests/frontend/window_fixture.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <set>

#include "apps/dunmarrow/register_types.h"
#include "engine/core/system.h"
#include "engine/runtime/default_systems.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/core/player_prefs_manager.h"

namespace frontend::testing {

void WindowTest::SetUp() {
    dunmarrow::RegisterAllTypes();
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    dataDir = std::filesystem::temp_directory_path() /
              ("dunmarrow-frontend-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dataDir);
    FrontendOptions options;
    options.assetsDir = DUNMARROW_SOURCE_DIR "/assets";
    options.sound = false;
    std::string error;
    frontend = Frontend::Open(options, &error);
    // A failure here leaves SetUp with no world made. GoogleTest then skips the test body but
    // still calls TearDown, which is why that checks the world for null.
    ASSERT_TRUE(frontend) << "no window (run through CTest, which uses Xvfb): " << error;
    engine::WorldOptions worldOptions;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.dataDir = dataDir;
    worldOptions.os = frontend->MakeOsServices(dataDir);
    world = std::make_unique<engine::World>(std::move(worldOptions));
    engine::AddDefaultSystems(*world);
    game::PlayerPrefsManager::Bind(world->GetPrefs());
    frontend->Attach(*world);
}

void WindowTest::TearDown() {
    // The world shuts down and is destroyed while the frontend still exists, because it is
    // attached to the frontend and uses services made by it.
    if (world) world->Shutdown();
    world.reset();
    frontend.reset();
    std::error_code ec;
    // The error code overload keeps a failed clean-up from throwing; the result is ignored on
    // purpose.
    std::filesystem::remove_all(dataDir, ec);
}

void WindowTest::LoadScene(const std::string& name) {
    // A fatal assertion returns only from this helper, so after a failed load the calling test
    // carries on without the three frames.
    ASSERT_TRUE(world->GetScenes().LoadSceneNow(name)) << name;
    RunFrames(3);
}

void WindowTest::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) frontend->StepFrame(*world);
}

engine::ScreenRect WindowTest::RectOf(const std::string& path) {
    engine::Object* object = world->Find(path);
    EXPECT_NE(object, nullptr) << path;
    // The expectations above and below record a failure without stopping, so null is handled at
    // both steps and a missing object gives a default rect.
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    EXPECT_NE(rect, nullptr) << path << " has no RectTransform";
    return rect ? rect->GetScreenRect() : engine::ScreenRect{};
}

void WindowTest::PushClick(float x, float y) {
    // Takes x and y in drawable pixels, the units of RectOf and Capture, and scales them to the
    // window units SDL uses for the mouse. With a drawable twice as wide as the window, 640
    // becomes 320; at equal sizes nothing changes.
    const glm::vec2 scale = glm::vec2(frontend->GetWindow().WindowSize()) /
                            glm::vec2(frontend->GetWindow().DrawableSize());
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(frontend->GetWindow().Handle());
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(x * scale.x);
    event.button.y = static_cast<int>(y * scale.y);
    SDL_PushEvent(&event);
    // SDL copies the event when it is pushed, so the same struct can be turned into the release.
    // Both wait in the queue and reach the same next frame.
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

int DistinctColors(const RgbaImage& image, int limit) {
    std::set<std::uint32_t> colors;
    // Counting stops at the limit, so a result equal to the limit means that many or more.
    for (size_t i = 0; i + 3 < image.pixels.size() && static_cast<int>(colors.size()) < limit;
         i += 4) {
        // Packs red, green and blue into one number; alpha is left out, so pixels that differ only
        // in alpha count as one colour.
        colors.insert(std::uint32_t(image.pixels[i]) << 16 |
                      std::uint32_t(image.pixels[i + 1]) << 8 | image.pixels[i + 2]);
    }
    return static_cast<int>(colors.size());
}

namespace {

// Calls f for each pixel of the rect that lies inside the image. Edges are cut to whole pixels and
// the far ones are excluded; a rect wholly outside gives no calls.
template <class F>
void ForEachPixel(const RgbaImage& image, const engine::ScreenRect& rect, F f) {
    const int x0 = std::max(0, static_cast<int>(rect.x));
    const int y0 = std::max(0, static_cast<int>(rect.y));
    const int x1 = std::min(image.width, static_cast<int>(rect.x + rect.w));
    const int y1 = std::min(image.height, static_cast<int>(rect.y + rect.h));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) f(x, y);
    }
}

}  // namespace

// The result runs from 0 to 255, averaged over three channels: a change of 30 in red alone gives
// 10. With no pixels it is 0, the same as for equal pictures. Clipping uses the size of a only.
double MeanDifference(const RgbaImage& a, const RgbaImage& b, const engine::ScreenRect& rect) {
    double sum = 0;
    long count = 0;
    ForEachPixel(a, rect, [&](int x, int y) {
        for (int c = 0; c < 3; ++c) sum += std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c]));
        ++count;
    });
    return count ? sum / (count * 3.0) : 0;
}

std::array<double, 3> MeanColor(const RgbaImage& image, const engine::ScreenRect& rect) {
    std::array<double, 3> sum{0, 0, 0};
    long count = 0;
    ForEachPixel(image, rect, [&](int x, int y) {
        for (int c = 0; c < 3; ++c) sum[c] += image.At(x, y)[c];
        ++count;
    });
    // Channels are on the 0 to 255 scale, and a rect without pixels gives black.
    for (double& s : sum) s = count ? s / count : 0;
    return sum;
}

}  // namespace frontend::testing
