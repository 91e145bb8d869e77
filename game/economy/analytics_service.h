// The analytics backend: every custom event becomes one JSON object on its own line of a file
// in the data directory, {"time": ISO-8601 UTC, "event": name, "parameters": {...}}, so a
// session can be replayed or uploaded later without a network dependency in the game.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

using AnalyticsParameters = std::map<std::string, std::string>;

class AnalyticsService {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr const char* FileName = "analytics.jsonl";

    explicit AnalyticsService(std::filesystem::path file,
                              Clock clock = &std::chrono::system_clock::now);

    // Appends the event. A file that cannot be written loses the event and logs one warning per
    // service, never more, so a full disk does not flood the log.
    void LogCustomEvent(std::string_view eventName, const AnalyticsParameters& parameters);

    const std::filesystem::path& File() const { return file_; }

    // The line written for an event (without the newline). Text that is not valid UTF-8 is
    // written with replacement characters instead of failing.
    static std::string EventLine(std::chrono::system_clock::time_point when,
                                 std::string_view eventName, const AnalyticsParameters& parameters);
    // "2024-05-01T09:30:05.250Z": UTC with milliseconds.
    static std::string IsoTime(std::chrono::system_clock::time_point when);

  private:
    std::filesystem::path file_;
    Clock clock_;
    bool warned_ = false;
};

}  // namespace game
