/*
 * Exercises the headless OS services, which record calls and keep state instead of acting on a
 * real platform. A table of addresses checks which ones OpenURL accepts, and further tests check
 * the recorded calls and the link from Quit to the world's quit flag.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/headless_os_services.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct UrlCase {
    const char* url;
    bool opened;
};

class OpenUrl : public ::testing::TestWithParam<UrlCase> {};

// One expected flag drives three checks: an accepted address returns true and is recorded without
// a refusal warning, while a refused one returns false, leaves no call record and logs the
// warning.
TEST_P(OpenUrl, OnlyWebAndMailAddressesOpen) {
    HeadlessOsServices os;
    LogCapture log;
    EXPECT_EQ(os.OpenURL(GetParam().url), GetParam().opened);
    EXPECT_EQ(os.WasCalled("OpenURL"), GetParam().opened);
    EXPECT_EQ(log.Contains(LogLevel::Warning, "OpenURL refused"), !GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    OsServices, OpenUrl,
    ::testing::Values(UrlCase{"https://play.example.com/store?id=1", true},
                      UrlCase{"http://example.com", true}, UrlCase{"HTTPS://EXAMPLE.COM/", true},
                      UrlCase{"mailto:support@example.com", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"intent://scan/#Intent;end", false},
                      UrlCase{"market://details", false}, UrlCase{"https://", false},
                      UrlCase{"mailto:", false}, UrlCase{"", false},
                      UrlCase{"https://a.com/ ; rm -rf ~", false},
                      UrlCase{"https://a.com/\n", false}, UrlCase{"example.com", false}));

TEST(OsServices, HeadlessRecordsCallsAndKeepsState) {
    HeadlessOsServices os("/tmp/dunmarrow-data", 3);
    EXPECT_EQ(os.GetQualityLevel(), 3);
    os.SetQualityLevel(0, false);
    os.Vibrate();
    os.SetCursorLocked(true);
    os.ShareText("Score", "I won");
    os.CaptureScreenshot("shot.png", 2);
    EXPECT_EQ(os.GetQualityLevel(), 0);
    EXPECT_TRUE(os.CursorLocked());
    EXPECT_EQ(os.DataDirectory(), "/tmp/dunmarrow-data");
    using Call = HeadlessOsServices::Call;
    // The matcher compares order as well as content. Arguments are joined with ", " and booleans
    // are spelled out, so SetQualityLevel(0, false) reads "0, false", and a call without arguments
    // has an empty text. The getters used above leave no entry.
    EXPECT_THAT(os.Calls(), ::testing::ElementsAre(
                                Call{"SetQualityLevel", "0, false"}, Call{"Vibrate", ""},
                                Call{"SetCursorLocked", "true"}, Call{"ShareText", "Score, I won"},
                                Call{"CaptureScreenshot", "shot.png, 2"}));
}

TEST(OsServices, QuitRequestsTheWorldToStop) {
    World world;
    EXPECT_FALSE(world.QuitRequested());
    world.GetOs().Quit();
    EXPECT_TRUE(world.QuitRequested());
    // The reference cast throws if a default world has some other OS services, which would fail
    // the test.
    auto& os = dynamic_cast<HeadlessOsServices&>(world.GetOs());
    EXPECT_TRUE(os.WasCalled("Quit"));
}

}  // namespace
}  // namespace engine
