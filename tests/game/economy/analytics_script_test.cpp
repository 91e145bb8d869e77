/*
 * Checks the component that game code calls to record analytics events. An event leaves two
 * traces, and the tests read both: log lines taken by a capture that is opened once the component
 * exists, and a JSON line in analytics.jsonl inside a temporary folder. The remaining tests follow
 * the static instance pointer, survival across scene loads, a world without a data directory, and
 * the Boot scene.
 */
#include "game/economy/analytics_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core_world.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/economy/play_services.h"
#include "game/economy/register_economy_types.h"
#include "temp_dir.h"

namespace game {
namespace {

class AnalyticsScriptTest : public ::testing::Test {
  protected:
    // Runs after the world member is built but before a test adds a component or loads a scene.
    AnalyticsScriptTest() { RegisterEconomyTypes(); }

    AnalyticsScript& Make(const char* name) {
        return world->CreateObject(name).AddComponent<AnalyticsScript>();
    }
    std::filesystem::path File() { return dir / "analytics.jsonl"; }
    // A file that was never created reads as an empty string.
    std::string FileText() {
        std::ifstream in(File());
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Declared before the world because the world is built from its path and must be destroyed
    // first.
    testing::TempDir dir;
    testing::CoreWorld world{dir.Path()};
};

TEST_F(AnalyticsScriptTest, SendsTheEventAndLogsEachPairWithoutSeparators) {
    AnalyticsScript& analytics = Make("Analytics");
    engine::LogCapture log;
    analytics.AddAnalyticsEvent("level_complete", {{"level_index", "1"}});
    // Event name, key and value run together: "level_complete" + "level_index" + "1".
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "level_completelevel_index1"));
    EXPECT_EQ(log.Entries().size(), 1u);

    std::string text = FileText();
    // Stops the test here on an empty text, since back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    nlohmann::json line = nlohmann::json::parse(text);
    EXPECT_EQ(line["event"], "level_complete");
    EXPECT_EQ(line["parameters"], (nlohmann::json{{"level_index", "1"}}));
    EXPECT_EQ(line["time"].get<std::string>().back(), 'Z');
}

TEST_F(AnalyticsScriptTest, LogsOneLinePerPairInKeyOrder) {
    AnalyticsScript& analytics = Make("Analytics");
    engine::LogCapture log;
    analytics.AddAnalyticsEvent("e", {{"b", "2"}, {"a", ""}});
    // The pairs come out sorted, not as written, and the empty value of "a" still gets a line,
    // "ea".
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"ea", "eb2"}));
}

TEST_F(AnalyticsScriptTest, NamedEventsReachNobody) {
    AnalyticsScript& analytics = Make("Analytics");
    engine::LogCapture log;
    analytics.AddNamedEvent("level_complete_one_0");
    analytics.AddNamedEvent("");
    EXPECT_TRUE(log.Entries().empty());
    // Neither adding the component nor a named event may create the file.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AnalyticsScriptTest, TheNewestFacadeIsTheInstanceAndNoneIsRemoved) {
    AnalyticsScript& first = Make("First");
    // No frame has run yet, so the pointer must be set while the component is being added.
    EXPECT_EQ(AnalyticsScript::instance.Get(), &first);
    AnalyticsScript& second = Make("Second");
    world->Step();
    EXPECT_EQ(AnalyticsScript::instance.Get(), &second);
    EXPECT_NE(world->Find("First"), nullptr);
}

TEST_F(AnalyticsScriptTest, SurvivesSceneLoadsOnceStarted) {
    AnalyticsScript& analytics = Make("Analytics");
    // The mark appears only with the first step, so a scene change before that would not spare the
    // object.
    EXPECT_FALSE(analytics.GetGameObject().SurvivesSceneLoad());
    world->Step();
    EXPECT_TRUE(analytics.GetGameObject().SurvivesSceneLoad());
}

TEST(AnalyticsScriptWithoutDataTest, OnlyLogsWhenThereIsNoDataDirectory) {
    RegisterEconomyTypes();
    testing::CoreWorld world{std::filesystem::path()};
    auto& analytics = world->CreateObject("Analytics").AddComponent<AnalyticsScript>();
    // With no directory there is no service behind the component, and the call below must cope
    // with that.
    EXPECT_EQ(analytics.Service(), nullptr);
    engine::LogCapture log;
    analytics.AddAnalyticsEvent("level_start", {{"level_index", "3"}});
    EXPECT_TRUE(log.Contains("level_startlevel_index3"));
}

TEST_F(AnalyticsScriptTest, TheBootSceneCarriesTheServices) {
    ASSERT_TRUE(world->GetScenes().LoadSceneNow("Boot"));
    EXPECT_NE(AnalyticsScript::instance.Get(), nullptr);
    EXPECT_NE(PlayServices::instance.Get(), nullptr);
}

}  // namespace
}  // namespace game
