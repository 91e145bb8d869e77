/*
 * Turns a Recording into lines of text and reads that text back. The Format functions produce
 * whole lines: a header closed by "begin", then body lines that start with their frame number,
 * then an optional "end" line. ParseRecording hands the text to a Parser, which splits it line by
 * line into words and moves through magic line, header, body and end, stopping at the first
 * problem with a "name:line: reason" message. Writer and reader share ArgsOf, so an event's values
 * are laid out the same way on both sides; a change to one side's format needs the same change on
 * the other.
 */
#include "engine/replay/recording_format.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// The error messages in Parse and ReadMagic spell this word out by hand, so they have to change
// with it.
constexpr std::string_view kMagic = "dunmarrow-recording";

// Control characters become \x escapes, so a newline in a name turns into \x0a and can't end the
// record early: Parse cuts the text at newlines before SplitWords looks at quotes. Bytes from 0x80
// up pass unchanged, which leaves UTF-8 text readable.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters in the comparison with 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Exact to the bit, and read back by strtod.
std::string Exact(double value) {
    return fmt::format("{:a}", value);
}

std::string FormatPref(const std::pair<std::string, PreferenceValue>& pref) {
    const auto& [key, value] = pref;
    if (const auto* i = std::get_if<int32_t>(&value))
        return fmt::format("pref int {} {}\n", Quote(key), *i);
    if (const auto* f = std::get_if<float>(&value)) {
        return fmt::format("pref float {} {}\n", Quote(key), Exact(*f));
    }
    // std::get throws if the value holds anything but a string here, so a further preference type
    // needs a branch of its own above, and one in ReadHeaderLine.
    return fmt::format("pref string {} {}\n", Quote(key), Quote(std::get<std::string>(value)));
}

// The layout of the values that follow an event's frame and kind. Name and Text both hold one
// quoted word, stored in RecordedEvent::name.
enum class Args { Key, NameValue, Name, Point, PointDelta, Text, None };

// The switch has no default, and a kind without a case ends up as None: FormatEvent would then
// write it without its values. A new InputEventKind that carries values needs a case here.
Args ArgsOf(InputEventKind kind) {
    switch (kind) {
        case InputEventKind::KeyDown:
        case InputEventKind::KeyUp:
            return Args::Key;
        case InputEventKind::Axis:
        case InputEventKind::VirtualAxis:
            return Args::NameValue;
        case InputEventKind::VirtualButtonDown:
        case InputEventKind::VirtualButtonUp:
            return Args::Name;
        case InputEventKind::Scroll:
            return Args::PointDelta;
        case InputEventKind::Text:
        case InputEventKind::Command:
            return Args::Text;
        case InputEventKind::Backspace:
        case InputEventKind::Submit:
            return Args::None;
        case InputEventKind::MousePosition:
        case InputEventKind::PointerDown:
        case InputEventKind::PointerUp:
        case InputEventKind::PointerDrag:
        case InputEventKind::Click:
        case InputEventKind::ScreenSize:
            return Args::Point;
    }
    return Args::None;
}

// Counts words after the frame and the kind. PointDelta has four: position x and y, then delta x
// and y. ReadBodyLine relies on this count before it indexes into the words.
int ArgCount(Args args) {
    switch (args) {
        case Args::Key:
        case Args::Name:
        case Args::Text:
            return 1;
        case Args::NameValue:
        case Args::Point:
            return 2;
        case Args::PointDelta:
            return 4;
        case Args::None:
            return 0;
    }
    return 0;
}

// Splits a line into words; quoted words may hold blanks and escapes. False for a broken quote.
bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* error) {
    // A quote opens a quoted word only at the word's start; inside a bare word it is an ordinary
    // character. For example, the line scene "old \"mill\"" gives two words: scene, and old "mill"
    // with its inner quotes. On failure the words found so far stay in the vector.
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && line[i] != ' ') word += line[i++];
            words->push_back(std::move(word));
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                word += c;
                continue;
            }
            // A backslash as the last character leaves the word unclosed, so it is reported below
            // as a quoted word that does not end.
            if (i >= line.size()) break;
            char escaped = line[i++];
            if (escaped == '"' || escaped == '\\') {
                word += escaped;
            } else if (escaped == 'x' && i + 2 <= line.size()) {
                char* end = nullptr;
                const std::string hex(line.substr(i, 2));
                const long byte = std::strtol(hex.c_str(), &end, 16);
                // strtol has to consume both characters: \x0a gives byte 10, while \x0g stops
                // after one digit and is refused.
                if (end != hex.c_str() + 2) {
                    *error = "a bad \\x escape in a quoted word";
                    return false;
                }
                word += static_cast<char>(byte);
                i += 2;
            } else {
                *error = fmt::format("an unknown escape \\{} in a quoted word", escaped);
                return false;
            }
        }
        if (!closed) {
            *error = "a quoted word that does not end";
            return false;
        }
        // Pushed even when empty, so that a name written as "" comes back as an empty word and the
        // word count of its line still fits.
        words->push_back(std::move(word));
    }
    return true;
}

bool ParseDouble(const std::string& word, double* value) {
    // strtod consumes nothing from an empty word, so its end pointer would equal the word's end
    // and the check below would accept it as 0.
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    *value = std::strtod(word.c_str(), &end);
    // The whole word must be used up, so "1.5x" fails. strtod sets errno but never clears it,
    // hence the reset above. Words such as "inf" and "nan" do pass, which lets a NaN axis value
    // through; callers that need a finite number check for themselves.
    return end == word.c_str() + word.size() && errno != ERANGE;
}

// FormatPref and FormatEvent widen a float to double before writing it, which loses nothing, so
// narrowing it again gives back the float that was written.
bool ParseFloat(const std::string& word, float* value) {
    double d = 0;
    if (!ParseDouble(word, &d)) return false;
    *value = static_cast<float>(d);
    return true;
}

bool ParseInteger(const std::string& word, long long min, long long max, long long* value) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    *value = std::strtoll(word.c_str(), &end, 10);
    // On overflow strtoll returns the nearest limit and sets ERANGE, so errno tells a clamped
    // result from a real one. Both bounds are inclusive: with a max of INT32_MAX, 2147483647
    // passes and 2147483648 does not.
    return end == word.c_str() + word.size() && errno != ERANGE && *value >= min && *value <= max;
}

bool ParseUnsigned(const std::string& word, int base, uint64_t* value) {
    // strtoull accepts a minus sign and wraps the result, so "-1" would otherwise read as
    // 18446744073709551615.
    if (word.empty() || word[0] == '-' || word[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    *value = std::strtoull(word.c_str(), &end, base);
    return end == word.c_str() + word.size() && errno != ERANGE;
}

// Reads one text and is then used up: the line-to-line state is never reset, and Parse moves the
// recording out. It keeps a view of the name and a pointer to the error string, so both must
// outlive it.
class Parser {
  public:
    Parser(std::string_view name, std::string* error) : name_(name), error_(error) {}

    std::optional<Recording> Parse(std::string_view text) {
        if (!text.starts_with(kMagic)) {
            return Fail(
                0, "not a Dunmarrow recording (it does not start with \"dunmarrow-recording\")");
        }
        enum class Part { Magic, Header, Body, Ended } part = Part::Magic;
        int lineNumber = 0;
        size_t at = 0;
        while (at < text.size()) {
            ++lineNumber;
            const size_t newline = text.find('\n', at);
            // The last line needs its newline too. Without this check a record cut short could
            // still parse with a wrong value, such as frame 1200 read as 120.
            if (newline == std::string_view::npos) {
                return Fail(lineNumber, "cut off in the middle of a line (the file is truncated)");
            }
            const std::string_view line = text.substr(at, newline - at);
            at = newline + 1;
            // Quote writes a zero byte as \x00, so a raw one doesn't come from quoted text.
            if (line.find('\0') != std::string_view::npos) {
                return Fail(lineNumber, "a line holds binary data (the file is damaged)");
            }
            std::vector<std::string> words;
            std::string problem;
            if (!SplitWords(line, &words, &problem)) return Fail(lineNumber, problem);
            // Also catches a line of nothing but blanks. The code below reads words[0] and depends
            // on this check.
            if (words.empty()) return Fail(lineNumber, "an empty line");
            switch (part) {
                case Part::Magic:
                    if (!ReadMagic(words, &problem)) return Fail(lineNumber, problem);
                    part = Part::Header;
                    break;
                case Part::Header:
                    if (words[0] == "begin" && words.size() == 1) {
                        // Zero is a valid seed, so a flag tells whether a seed line was seen. The
                        // scene needs no flag, because a missing scene and an empty one are both
                        // refused.
                        if (!seenSeed_ || recording_.header.scene.empty()) {
                            return Fail(lineNumber, "the header names no seed or no scene");
                        }
                        part = Part::Body;
                    } else if (!ReadHeaderLine(words, &problem)) {
                        return Fail(lineNumber, problem);
                    }
                    break;
                case Part::Body:
                    // The end record starts with its keyword where the other body lines start with
                    // a frame number, so it has to be recognised before ReadBodyLine tries to read
                    // one.
                    if (words[0] == "end") {
                        if (!ReadEnd(words, &problem)) return Fail(lineNumber, problem);
                        part = Part::Ended;
                    } else if (!ReadBodyLine(words, &problem)) {
                        return Fail(lineNumber, problem);
                    }
                    break;
                case Part::Ended:
                    return Fail(lineNumber, "a line after the end record");
            }
        }
        // Text that stops in the body is accepted: a run that crashed has no end record, and
        // recording_.end then stays empty.
        if (part == Part::Magic || part == Part::Header) {
            return Fail(lineNumber, "cut off before its events begin (the file is truncated)");
        }
        return std::move(recording_);
    }

  private:
    // Returns nullopt so that Parse can report and leave in one statement. The Read methods only
    // fill in the problem text; the name and line number are added here.
    std::nullopt_t Fail(int line, std::string_view what) {
        *error_ = fmt::format("{}:{}: {}", name_, line, what);
        return std::nullopt;
    }

    bool ReadMagic(const std::vector<std::string>& words, std::string* problem) {
        long long version = 0;
        // Parse has tested only the prefix, so a first word with extra characters after the magic
        // gets this far and is refused by the full comparison. The upper bound keeps the version
        // within int.
        if (words.size() != 2 || words[0] != kMagic ||
            !ParseInteger(words[1], 1, 1000000, &version)) {
            *problem =
                "not a Dunmarrow recording (its first line is not \"dunmarrow-recording N\")";
            return false;
        }
        if (version != kRecordingFormatVersion) {
            *problem = fmt::format("a recording of format version {}; this build reads version {}",
                                   version, kRecordingFormatVersion);
            return false;
        }
        recording_.header.formatVersion = static_cast<int>(version);
        return true;
    }

    // Header lines may come in any order. A repeated build, game-logic, scene or seed line
    // replaces the earlier value, while pref lines add up in the order read. A known key with the
    // wrong number of words falls through to the unknown-line error.
    bool ReadHeaderLine(const std::vector<std::string>& words, std::string* problem) {
        RecordingHeader& header = recording_.header;
        const std::string& key = words[0];
        if ((key == "build" || key == "game-logic" || key == "scene") && words.size() == 2) {
            (key == "build"   ? header.build
             : key == "scene" ? header.scene
                              : header.gameLogic) = words[1];
            return true;
        }
        if (key == "seed" && words.size() == 2) {
            if (!ParseUnsigned(words[1], 10, &header.seed)) {
                *problem = fmt::format("the seed \"{}\" is not a whole number", words[1]);
                return false;
            }
            seenSeed_ = true;
            return true;
        }
        if (key == "pref" && words.size() == 4) {
            PreferenceValue value;
            if (words[1] == "int") {
                long long i = 0;
                if (!ParseInteger(words[3], INT32_MIN, INT32_MAX, &i)) {
                    *problem =
                        fmt::format("the int preference {} reads \"{}\"", words[2], words[3]);
                    return false;
                }
                value = static_cast<int32_t>(i);
            } else if (words[1] == "float") {
                float f = 0;
                if (!ParseFloat(words[3], &f)) {
                    *problem =
                        fmt::format("the float preference {} reads \"{}\"", words[2], words[3]);
                    return false;
                }
                value = f;
            } else if (words[1] == "string") {
                value = words[3];
            } else {
                *problem = fmt::format("a preference of unknown type \"{}\"", words[1]);
                return false;
            }
            header.prefs.emplace_back(words[2], std::move(value));
            return true;
        }
        *problem = fmt::format("an unknown header line \"{}\"", key);
        return false;
    }

    // Frames count from 1 and may repeat but not go back, since one frame can hold several
    // records.
    bool ReadFrame(const std::string& word, std::string* problem, int* frame) {
        long long f = 0;
        if (!ParseInteger(word, 1, INT32_MAX, &f)) {
            *problem = fmt::format("\"{}\" is not a frame number", word);
            return false;
        }
        if (f < lastFrame_) {
            *problem = fmt::format("frame {} comes after frame {}", f, lastFrame_);
            return false;
        }
        // InPace measures the step from lastFrame_, so lastFrame_ may move on only afterwards;
        // otherwise the step would always be 0.
        if (!InPace(static_cast<int>(f), problem)) return false;
        lastFrame_ = *frame = static_cast<int>(f);
        return true;
    }

    // The recorder writes a checksum at its first frame and every second of run time after, so
    // no record lies much more than a second past the last one; a damaged frame number would
    // otherwise have the replay step for hours. Within a frame whose length changes the
    // estimate runs ahead by at most a frame. Before the first checksum the run time is not
    // known (a recording may start in a world that has run for a while).
    bool InPace(int frame, std::string* problem) {
        // Example at 60 frames a second, after a check at 10 s on frame 600: the limit is 10 + 1.5
        // + 2/60, about 11.53 s. A next record at frame 690 gives 10 + 90/60 = 11.5 s and passes;
        // one at frame 720 gives 12 s and is refused.
        runTime_ += (frame - lastFrame_) * length_;
        if (!anchored_) return true;
        const double limit = lastCheckTime_ + 1.5 + 2 * length_;
        if (runTime_ <= limit) return true;
        *problem = fmt::format(
            "frame {} lies {:.0f} s of run time past the last checksum (at {:.0f} s); the "
            "recorder writes one every second, so the frame number is damaged",
            frame, runTime_ - lastCheckTime_, lastCheckTime_);
        return false;
    }

    bool ReadBodyLine(const std::vector<std::string>& words, std::string* problem) {
        int frame = 0;
        if (words.size() < 2) {
            *problem = "a line with no record after its frame";
            return false;
        }
        if (!ReadFrame(words[0], problem, &frame)) return false;
        const std::string& kind = words[1];
        if (kind == "length") {
            double seconds = 0;
            // ParseDouble lets infinity and NaN through, and either would spoil the run time that
            // InPace adds up. A length of 0 is allowed.
            if (words.size() != 3 || !ParseDouble(words[2], &seconds) || !std::isfinite(seconds) ||
                seconds < 0) {
                *problem = "a frame length that is not a number of seconds";
                return false;
            }
            recording_.frameLengths.push_back({frame, seconds});
            // ReadFrame has already counted the frames up to this one at the old length, so the
            // new length applies to the steps that follow.
            length_ = seconds;
            return true;
        }
        if (kind == "check") {
            RecordedCheck check{frame, 0, 0};
            if (words.size() != 4 || !ParseDouble(words[2], &check.time) ||
                !ParseUnsigned(words[3], 16, &check.checksum)) {
                *problem = "a check that is not \"FRAME check TIME CHECKSUM\"";
                return false;
            }
            recording_.checks.push_back(check);
            // Replaces the estimated run time with the recorded one, so estimation errors don't
            // build up from one check to the next. From the first check on, InPace enforces its
            // limit.
            lastCheckTime_ = runTime_ = check.time;
            anchored_ = true;
            return true;
        }
        std::optional<InputEventKind> eventKind = InputEventKindFromName(kind);
        if (!eventKind) {
            *problem = fmt::format("an unknown record \"{}\"", kind);
            return false;
        }
        const Args args = ArgsOf(*eventKind);
        // Guarantees that the words indexed in the switch below exist, up to words[5] for
        // PointDelta.
        if (static_cast<int>(words.size()) != 2 + ArgCount(args)) {
            *problem =
                fmt::format("{} takes {} values, not {}", kind, ArgCount(args), words.size() - 2);
            return false;
        }
        // Fields that the event's kind doesn't carry keep their defaults, such as KeyCode::Count
        // for the key.
        RecordedEvent event;
        event.frame = frame;
        event.kind = *eventKind;
        bool ok = true;
        switch (args) {
            case Args::Key: {
                std::optional<KeyCode> key = KeyCodeFromName(words[2]);
                ok = key.has_value();
                if (key) event.key = *key;
                break;
            }
            case Args::NameValue:
                event.name = words[2];
                ok = ParseFloat(words[3], &event.value);
                break;
            case Args::Name:
            case Args::Text:
                event.name = words[2];
                break;
            case Args::PointDelta:
                ok = ParseFloat(words[4], &event.delta.x) && ParseFloat(words[5], &event.delta.y);
                // The delta comes after the position on the line but is read first, so that the
                // Point case can read the position for both layouts. That case starts with ok &&
                // to keep a failed delta from being forgotten.
                [[fallthrough]];
            case Args::Point:
                ok = ok && ParseFloat(words[2], &event.position.x) &&
                     ParseFloat(words[3], &event.position.y);
                break;
            case Args::None:
                break;
        }
        if (!ok) {
            *problem = fmt::format("the {} record holds a value that does not fit", kind);
            return false;
        }
        recording_.events.push_back(std::move(event));
        return true;
    }

    // The frame count doesn't go through ReadFrame, because it may be lower than the last record's
    // frame and may be 0 for a run without frames.
    bool ReadEnd(const std::vector<std::string>& words, std::string* problem) {
        long long frames = 0;
        RecordedEnd end;
        if (words.size() != 4 || !ParseInteger(words[1], 0, INT32_MAX, &frames) ||
            !ParseDouble(words[2], &end.time) || !ParseUnsigned(words[3], 16, &end.checksum)) {
            *problem = "an end record that is not \"end FRAMES TIME CHECKSUM\"";
            return false;
        }
        end.frames = static_cast<int>(frames);
        // InPace is asked only when the run went on past the last record; with a lower count the
        // step would be negative and would turn the run time back.
        if (end.frames > lastFrame_ && !InPace(end.frames, problem)) return false;
        // Input that came after the last frame carries the next frame's number.
        if (lastFrame_ > end.frames + 1) {
            *problem = fmt::format("the run ends at frame {} but has records for frame {}",
                                   end.frames, lastFrame_);
            return false;
        }
        recording_.end = end;
        return true;
    }

    std::string_view name_;
    std::string* error_;
    Recording recording_;
    bool seenSeed_ = false;
    // The highest frame read so far. It starts at 0, one below the lowest frame number ReadFrame
    // accepts.
    int lastFrame_ = 0;
    // Run time at lastFrame_ as far as the records tell, for InPace.
    double runTime_ = 0;
    // Seconds per frame for the pace estimate, taken as 1/60 until the first length record sets
    // it.
    double length_ = 1.0 / 60;
    double lastCheckTime_ = 0;
    bool anchored_ = false;
};

}  // namespace

// The closing "begin" line is what switches the Parser from header to body, so it is written even
// when there are no preferences.
std::string FormatHeader(const RecordingHeader& header) {
    std::string out = fmt::format("{} {}\n", kMagic, header.formatVersion);
    out += fmt::format("build {}\n", Quote(header.build));
    out += fmt::format("game-logic {}\n", Quote(header.gameLogic));
    out += fmt::format("seed {}\n", header.seed);
    out += fmt::format("scene {}\n", Quote(header.scene));
    for (const auto& pref : header.prefs) out += FormatPref(pref);
    return out + "begin\n";
}

// The order of the values must match the indexes in ReadBodyLine. Names are quoted even when they
// look plain, so blanks and empty names survive SplitWords.
std::string FormatEvent(const RecordedEvent& event) {
    std::string out = fmt::format("{} {}", event.frame, InputEventKindName(event.kind));
    switch (ArgsOf(event.kind)) {
        case Args::Key:
            out += fmt::format(" {}", KeyName(event.key));
            break;
        case Args::NameValue:
            out += fmt::format(" {} {}", Quote(event.name), Exact(event.value));
            break;
        case Args::Name:
        case Args::Text:
            out += " " + Quote(event.name);
            break;
        case Args::Point:
            out += fmt::format(" {} {}", Exact(event.position.x), Exact(event.position.y));
            break;
        case Args::PointDelta:
            out += fmt::format(" {} {} {} {}", Exact(event.position.x), Exact(event.position.y),
                               Exact(event.delta.x), Exact(event.delta.y));
            break;
        case Args::None:
            break;
    }
    return out + "\n";
}

std::string FormatFrameLength(const RecordedFrameLength& length) {
    return fmt::format("{} length {}\n", length.frame, Exact(length.seconds));
}

// The checksum is padded to 16 hex digits, so 0xabc is written as 0000000000000abc; ReadBodyLine
// reads it back in base 16.
std::string FormatCheck(const RecordedCheck& check) {
    return fmt::format("{} check {} {:016x}\n", check.frame, Exact(check.time), check.checksum);
}

std::string FormatEnd(const RecordedEnd& end) {
    return fmt::format("end {} {} {:016x}\n", end.frames, Exact(end.time), end.checksum);
}

// Merges the three lists into one run of lines with frames in rising order, because ReadFrame
// refuses a frame lower than the one before it. The header and the end record stay outside the
// sort.
std::string FormatRecording(const Recording& recording) {
    // Records of one frame keep their order: events, then the frame's length, then its check.
    struct Line {
        int frame;
        // Rank within a frame: 0 for events, 1 for a length, 2 for a check.
        int order;
        size_t index;
        std::string text;
    };
    std::vector<Line> lines;
    for (size_t i = 0; i < recording.events.size(); ++i) {
        lines.push_back({recording.events[i].frame, 0, i, FormatEvent(recording.events[i])});
    }
    for (size_t i = 0; i < recording.frameLengths.size(); ++i) {
        const auto& l = recording.frameLengths[i];
        lines.push_back({l.frame, 1, i, FormatFrameLength(l)});
    }
    for (size_t i = 0; i < recording.checks.size(); ++i) {
        lines.push_back({recording.checks[i].frame, 2, i, FormatCheck(recording.checks[i])});
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        // The index keeps records of the same kind and frame in list order, so two events in frame
        // 12 are replayed in the order they came.
        return std::tie(a.frame, a.order, a.index) < std::tie(b.frame, b.order, b.index);
    });
    std::string out = FormatHeader(recording.header);
    for (const Line& line : lines) out += line.text;
    // No line is written for a missing end, and reading the text back leaves the end empty again.
    if (recording.end) out += FormatEnd(*recording.end);
    return out;
}

std::optional<Recording> ParseRecording(std::string_view text, std::string_view name,
                                        std::string* error) {
    return Parser(name, error).Parse(text);
}

std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string* error) {
    // Binary mode keeps the bytes as they are on disk; text mode on Windows would translate line
    // endings.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = fmt::format("{}: cannot be read", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file arrives here as empty text and is refused for lacking the magic word. The
    // temporary strings live until the call returns, which is as long as the Parser's views need
    // them.
    return ParseRecording(text.str(), file.string(), error);
}

}  // namespace engine
