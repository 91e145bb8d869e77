/*
 * Pins down the text format of analytics events and how they reach the disk. The static functions
 * IsoTime and EventLine are compared with exact strings for one fixed moment, then whole services
 * write to a temporary folder and the result is read back line by line. The last test makes the
 * file impossible to open.
 */
#include "game/economy/analytics_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "temp_dir.h"

namespace game {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

// 2024-05-01T09:30:05.250Z
const system_clock::time_point kWhen{milliseconds(1714555805250)};

// The line breaks are dropped, and the one ending the file adds no empty entry. A missing file
// gives an empty list.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsServiceTest, TimeIsUtcWithMilliseconds) {
    EXPECT_EQ(AnalyticsService::IsoTime(kWhen), "2024-05-01T09:30:05.250Z");
    EXPECT_EQ(AnalyticsService::IsoTime(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
    // Times before the epoch must round down: -1 ms is second -1 plus 999 ms, not second 0 minus 1
    // ms.
    EXPECT_EQ(AnalyticsService::IsoTime(system_clock::time_point{milliseconds(-1)}),
              "1969-12-31T23:59:59.999Z");
}

TEST(AnalyticsServiceTest, LineHoldsTimeEventAndParametersInThatOrder) {
    // Compares raw text because a parsed nlohmann::json object sorts its keys and would hide the
    // order.
    EXPECT_EQ(AnalyticsService::EventLine(kWhen, "level_start", {{"level_index", "1"}}),
              R"({"time":"2024-05-01T09:30:05.250Z","event":"level_start",)"
              R"("parameters":{"level_index":"1"}})");
    // An empty event still carries all three fields, with an empty object for the parameters.
    EXPECT_EQ(AnalyticsService::EventLine(kWhen, "", {}),
              R"({"time":"2024-05-01T09:30:05.250Z","event":"","parameters":{}})");
}

TEST(AnalyticsServiceTest, OddTextStaysOneValidJsonLine) {
    std::string line = AnalyticsService::EventLine(kWhen, "quote\" and\nnewline",
                                                   {{"k\\ey", "tab\there"}, {"bad", "\xff\xfe"}});
    // The line break in the name must be written as an escape, or one event would fill two lines
    // of the file.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["event"], "quote\" and\nnewline");
    EXPECT_EQ(parsed["parameters"]["k\\ey"], "tab\there");
    // Bytes FF and FE cannot occur in UTF-8. Each becomes the replacement character U+FFFD,
    // encoded as EF BF BD, so two bad bytes turn into six good ones.
    EXPECT_EQ(parsed["parameters"]["bad"], "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(AnalyticsServiceTest, AppendsOneLinePerEvent) {
    testing::TempDir dir;
    AnalyticsService service(dir / "analytics.jsonl", [] { return kWhen; });
    service.LogCustomEvent("level_start", {{"level_index", "1"}});
    service.LogCustomEvent("level_complete", {{"level_index", "12"}});
    std::vector<std::string> lines = ReadLines(dir / "analytics.jsonl");
    // The indexing below needs both lines to exist.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "level_start");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["parameters"]["level_index"], "12");
}

TEST(AnalyticsServiceTest, AnUnwritableFileWarnsOnceAndLosesOnlyTheEvents) {
    testing::TempDir dir;
    // A directory where the file should be cannot be opened for appending.
    std::filesystem::create_directory(dir / "analytics.jsonl");
    AnalyticsService service(dir / "analytics.jsonl");
    engine::LogCapture log;
    service.LogCustomEvent("level_start", {{"level_index", "1"}});
    service.LogCustomEvent("level_fail", {{"level_index", "1"}});
    // Two events fail but only one warning is logged, so a broken disk does not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "analytics.jsonl"));
}

}  // namespace
}  // namespace game
