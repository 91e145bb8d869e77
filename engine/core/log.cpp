/*
 * Sends each log line to stderr if its level is high enough, and to the registered sinks whatever
 * its level. One mutex guards the shared sink list, id counter and stderr level; it is held only
 * while they are read or changed, not while a line is being output. LogCapture is itself a sink
 * that stores lines for later queries.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<Log::SinkId, Log::Sink>> sinks;
    Log::SinkId lastId = 0;
    LogLevel stderrLevel = LogLevel::Info;
};

// Built on first use, so logging from another file's static initialiser still finds a ready state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Sinks are copied so one may add or remove sinks (or log) without deadlocking.
    std::vector<std::pair<SinkId, Sink>> sinks;
    LogLevel stderrLevel;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        stderrLevel = state.stderrLevel;
    }
    if (level >= stderrLevel) {
        // A string_view need not end in a zero byte, so the lengths are passed to fprintf
        // explicitly.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    for (auto& [id, sink] : sinks) sink(level, text);
}

Log::SinkId Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids start at 1 and count up without reuse, so a stale id does not remove a later sink.
    state.sinks.emplace_back(++state.lastId, std::move(sink));
    return state.lastId;
}

void Log::RemoveSink(SinkId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrLevel = level;
}

// The sink holds this object's address, hence the deleted copy operations and the removal in the
// destructor.
LogCapture::LogCapture()
    : sink_(Log::AddSink([this](LogLevel level, std::string_view text) {
          lines_.push_back(Line{level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const Line& line : lines_) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const Line& line : lines_) {
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const Line& line : lines_) n += line.level == level;
    return n;
}

}  // namespace engine
