/*
 * Checks how settings are read from JSON: the shipped file gives the expected values, and unusable
 * input falls back to defaults with a warning instead of failing. Most tests write a small file
 * into a temporary directory, capture the log around Load and compare both the result and the
 * warnings. The store link and its URL encoding are checked on a settings object filled in by
 * hand.
 */
#include "game/core/game_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "temp_dir.h"

namespace game {
namespace {

TEST(GameSettingsTest, ReadsTheShippedFile) {
    const auto settings =
        GameSettings::Load(std::string(DUNMARROW_SOURCE_DIR) + "/assets/config/settings.json");
    EXPECT_EQ(settings.applicationId, "com.dunmarrow.game");
    EXPECT_EQ(settings.StoreDetailsUrl(),
              "https://play.google.com/store/apps/details?id=com.dunmarrow.game");
}

TEST(GameSettingsTest, UnusableInputKeepsDefaultsWithAWarning) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: no file at all
        // Text the warning must contain; nullptr means that no warning at all is allowed.
        const char* warning;
        const char* applicationId;
    };
    const Case cases[] = {
        {"missing file", nullptr, "no such file", "com.dunmarrow.game"},
        {"broken JSON", "{ \"applicationId\": ", "settings.json:1", "com.dunmarrow.game"},
        {"not an object", "[1, 2]", "expected an object", "com.dunmarrow.game"},
        {"wrong field kind", "{ \"applicationId\": 5, \"storeHost\": \"store.test\" }",
         "applicationId: expected a non-empty string", "com.dunmarrow.game"},
        {"valid with comment", "// ids\n{ \"applicationId\": \"org.test.app\" }", nullptr,
         "org.test.app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDir dir;
        const auto file = dir / "settings.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it.
        if (c.text) std::ofstream(file) << c.text;
        engine::LogCapture log;
        const auto settings = GameSettings::Load(file);
        EXPECT_EQ(settings.applicationId, c.applicationId);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        } else {
            // Comments in the file are accepted input, so the last case must load silently.
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        }
    }
}

TEST(GameSettingsTest, StoreUrlEncodesTheIdentifier) {
    GameSettings settings;
    settings.storeHost = "store.test";
    // The space, &, =, and / would break or change the query, so they are escaped; é is two bytes
    // in UTF-8 and becomes %C3%A9.
    EXPECT_EQ(settings.StoreDetailsUrl("a b&c=d/é"),
              "https://store.test/store/apps/details?id=a%20b%26c%3Dd%2F%C3%A9");
    // Letters, digits and the marks . _ - ~ pass unchanged.
    EXPECT_EQ(UrlEncode("com.Game_1-x~"), "com.Game_1-x~");
}

TEST(GameSettingsTest, TheAdsBlockGivesTheDeploymentAndTheAdsLayerSettings) {
    const auto settings =
        GameSettings::Load(std::string(DUNMARROW_SOURCE_DIR) + "/assets/config/settings.json");
    EXPECT_FALSE(settings.ads.rewardedVideoId.empty());
    EXPECT_FALSE(settings.ads.rewardedInterstitialId.empty());
    EXPECT_EQ(settings.ads.testDeviceId.size(), 16u);
    EXPECT_FALSE(settings.ads.keyword.empty());
    EXPECT_FALSE(settings.ads.layer.adapters.empty());
}

TEST(GameSettingsTest, ATestDeviceIdThatIsNotSixteenUpperCaseHexDigitsKeepsTheDefault) {
    struct Case {
        const char* id;
        bool accepted;
    };
    // One accepted form and four near misses: lower case, 15 digits, 17 digits, and a G outside
    // the hex range.
    const Case cases[] = {
        {"0123456789ABCDEF", true},   {"0123456789abcdef", false}, {"0123456789ABCDE", false},
        {"0123456789ABCDEF0", false}, {"0123456789ABCDEG", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        testing::TempDir dir;
        const auto file = dir / "settings.json";
        std::ofstream(file) << "{\"ads\": {\"testDeviceId\": \"" << c.id
                            << "\", \"fills\": false}}";
        engine::LogCapture log;
        const auto settings = GameSettings::Load(file);
        // A rejected id leaves the value that a default AdsSettings holds.
        EXPECT_EQ(settings.ads.testDeviceId, c.accepted ? c.id : AdsSettings().testDeviceId);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "testDeviceId"), !c.accepted);
        // Set to false in each case, so one bad id must not cost the other fields of the block.
        EXPECT_FALSE(settings.ads.layer.fills) << "the layer reads the same block";
    }
}

}  // namespace
}  // namespace game
