#pragma once
// A world shown in a real window (Xvfb under CTest) at 1280×720, with every game type
// registered so the real scenes load, silent sound and desktop OS services in a scratch folder.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "frontend/frontend.h"
#include "frontend/png_file.h"

namespace frontend::testing {

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads a scene of the real assets and runs a few frames so it settles.
    void LoadScene(const std::string& name);
    // Frames of the world's fixed clock, each drawn and shown.
    void RunFrames(int frames);
    RgbaImage Capture() { return frontend->Capture(*world); }
    // The rect of an object's RectTransform in screen pixels; fails the test when missing.
    engine::ScreenRect RectOf(const std::string& path);
    // Sends a left click at window coordinates through SDL's event queue.
    void PushClick(float x, float y);

    // The game's assets unless a test's constructor points elsewhere (its own fixtures).
    std::filesystem::path assetsDir = DUNMARROW_SOURCE_DIR "/assets";
    std::filesystem::path dataDir;
    std::unique_ptr<Frontend> frontend;
    std::unique_ptr<engine::World> world;
};

// Number of distinct colours (to tell a drawn frame from a blank one).
int DistinctColors(const RgbaImage& image, int limit = 64);
// Mean absolute channel difference of two images over a rect (same sizes).
double MeanDifference(const RgbaImage& a, const RgbaImage& b, const engine::ScreenRect& rect);
// Mean colour over a rect, {r, g, b}.
std::array<double, 3> MeanColor(const RgbaImage& image, const engine::ScreenRect& rect);

}  // namespace frontend::testing
