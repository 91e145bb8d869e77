/*
 * Turns each event into a line of JSON and appends it to a file. LogCustomEvent reads the injected
 * clock, EventLine builds the text with IsoTime's timestamp, and the file is reopened for each
 * event, so no handle stays open between calls.
 */
#include "game/economy/analytics_service.h"

#include <ctime>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {

AnalyticsService::AnalyticsService(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {}

std::string AnalyticsService::IsoTime(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count();
    auto seconds = static_cast<std::time_t>(millis / 1000);
    int fraction = static_cast<int>(millis % 1000);
    // For -1 ms, division gives second 0 and remainder -1; the correction makes that second -1 and
    // fraction 999, printed as 1969-12-31T23:59:59.999Z.
    if (fraction < 0) {  // before 1970: floor, so the fraction stays positive
        seconds -= 1;
        fraction += 1000;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

std::string AnalyticsService::EventLine(std::chrono::system_clock::time_point when,
                                        std::string_view eventName,
                                        const AnalyticsParameters& parameters) {
    // Keys in this order, for people reading the file.
    nlohmann::ordered_json line;
    line["time"] = IsoTime(when);
    line["event"] = std::string(eventName);
    // Created up front so that an event without parameters still carries an empty object.
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) line["parameters"][key] = value;
    // The -1 indent keeps the object on one line, and JSON escapes line breaks inside strings, so
    // a value cannot split a record.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsService::LogCustomEvent(std::string_view eventName,
                                      const AnalyticsParameters& parameters) {
    std::string line = EventLine(clock_(), eventName, parameters);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    // Flushing before the check brings out write errors that buffering would hide until the stream
    // closes.
    if (out) out.flush();
    if (!out && !warned_) {
        warned_ = true;
        engine::LogWarning("analytics: cannot append to {}; events are not recorded",
                           file_.string());
    }
}

}  // namespace game
