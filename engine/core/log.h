// The process-wide log: levels, sinks, a stderr sink by default, and a capture for tests.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = int;

    static void Write(LogLevel level, std::string_view text);
    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    // Lines below this level are not printed to stderr (sinks still see them). Default: Info.
    static void SetStderrLevel(LogLevel level);
};

template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Records every line written while it lives (for tests).
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Entries() const { return lines_; }
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<Line> lines_;
    Log::SinkId sink_;
};

}  // namespace engine
