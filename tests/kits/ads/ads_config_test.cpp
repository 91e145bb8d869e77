/*
 * Parses small JSON texts into an ads configuration and checks both the resulting fields and the
 * log. A usable value replaces its default without a warning; an unusable one leaves the default
 * and logs a warning that names the field. The log capture is created before each call to FromJson
 * so that it sees those warnings.
 */
#include "kits/ads/ads_config.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace kits {
namespace {

TEST(AdsConfigTest, ReadsEveryFieldOverTheDefaults) {
    const auto json = engine::Json::parse(R"({
        "fills": false, "videoSeconds": 7.5, "loadSeconds": 0, "rewardType": "gold",
        "rewardAmount": 3, "videoTitle": "T", "overlayPrefab": "p.json",
        "adapters": [{"name": "A", "ready": false}, {"name": "B", "ready": true}],
        "keyword": "ignored here"})");
    engine::LogCapture log;
    const AdsConfig config = AdsConfig::FromJson(json, "settings.json");
    // The unknown key keyword passes without a warning, and so does a loadSeconds of 0.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FALSE(config.fills);
    EXPECT_FLOAT_EQ(config.videoSeconds, 7.5f);
    EXPECT_FLOAT_EQ(config.loadSeconds, 0);
    EXPECT_EQ(config.rewardType, "gold");
    EXPECT_DOUBLE_EQ(config.rewardAmount, 3);
    EXPECT_EQ(config.videoTitle, "T");
    EXPECT_EQ(config.overlayPrefab, "p.json");
    ASSERT_EQ(config.adapters.size(), 2u);
    EXPECT_EQ(config.adapters[0].name, "A");
    EXPECT_EQ(config.adapters[0].state, AdapterState::NotReady);
    EXPECT_EQ(config.adapters[1].state, AdapterState::Ready);
}

TEST(AdsConfigTest, UnusableValuesKeepTheDefaultAndNameTheField) {
    struct Case {
        const char* json;
        const char* warning;
    };
    // The rows cover wrong types, a negative time, an empty title and a wrong top level. In the
    // second adapters row one nameless entry is enough to reject the list, the valid A included.
    const Case cases[] = {
        {R"({"fills": "yes"})", "ads.fills"},
        {R"({"videoSeconds": -1})", "ads.videoSeconds"},
        {R"({"loadSeconds": "soon"})", "ads.loadSeconds"},
        {R"({"videoTitle": ""})", "ads.videoTitle"},
        {R"({"adapters": {"name": "A"}})", "ads.adapters"},
        {R"({"adapters": [{"name": "A", "ready": true}, {"ready": true}]})", "ads.adapters"},
        {R"([1, 2])", "ads: expected an object"},
    };
    // Expected values come from a default-built config, so changing a default value does not break
    // this test.
    const AdsConfig defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        const AdsConfig config = AdsConfig::FromJson(engine::Json::parse(c.json), "s.json");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        EXPECT_EQ(config.fills, defaults.fills);
        EXPECT_FLOAT_EQ(config.videoSeconds, defaults.videoSeconds);
        EXPECT_FLOAT_EQ(config.loadSeconds, defaults.loadSeconds);
        EXPECT_EQ(config.videoTitle, defaults.videoTitle);
        // An assert, because entry 0 is read next; the default list must therefore hold at least
        // one adapter.
        ASSERT_EQ(config.adapters.size(), defaults.adapters.size());
        EXPECT_EQ(config.adapters[0].name, defaults.adapters[0].name);
    }
}

}  // namespace
}  // namespace kits
