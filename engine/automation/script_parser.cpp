/*
 * Turns script text into typed commands and a list of problems, without running anything.
 * LoadScript reads a file and passes its text to ParseScript, which cuts it into lines for
 * ParseLine. There SplitWords yields the words, kCommands supplies the matching row, and
 * CheckValues converts numbers and names into Command fields. That order matters: CheckValues
 * indexes the arguments by position, so the word count must be checked and the operator removed
 * first. A line ends as a command, a problem, or nothing when it is blank or only a comment.
 */
#include "engine/automation/script_parser.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "engine/reflection/text_format.h"

namespace engine {

namespace {

// One row of the command table. ParseLine uses it to match, count and cut up the words, and quotes
// `usage` in its error reports.
struct CommandSyntax {
    std::string_view keywords;  // one or two words
    CommandKind kind;
    std::string_view usage;
    int minArgs;  // words after the keywords, OP included
    int maxArgs;
    // Counted after the keywords, from 0: in `expect field TARGET FIELD OP VALUE` it is 2. The
    // default of -1 marks a command without an operator.
    int opIndex = -1;  // where OP sits among those words
};

// The array size has to equal the number of rows. With fewer rows the rest would be filled with
// empty keywords, which a quoted empty word would match. No two rows share the same keywords, so
// their order does not affect the result.
constexpr std::array<CommandSyntax, 25> kCommands{{
    {"wait", CommandKind::Wait, "wait S", 1, 1},
    {"frames", CommandKind::Frames, "frames N", 1, 1},
    {"click", CommandKind::Click, "click TARGET", 1, 1},
    {"key", CommandKind::Key, "key NAME", 1, 1},
    {"hold", CommandKind::Hold, "hold NAME", 1, 1},
    {"release", CommandKind::Release, "release NAME", 1, 1},
    {"axis", CommandKind::Axis, "axis NAME VALUE", 2, 2},
    {"device", CommandKind::Device, "device KIND", 1, 1},
    {"call", CommandKind::Call, "call TARGET METHOD [ARG]", 2, 3},
    {"set", CommandKind::Set, "set TARGET FIELD VALUE", 3, 3},
    {"move", CommandKind::Move, "move TARGET X Y Z", 4, 4},
    {"timescale", CommandKind::TimeScale, "timescale S", 1, 1},
    {"pref set", CommandKind::PrefSet, "pref set KEY int|float|string VALUE", 3, 3},
    {"expect pref", CommandKind::ExpectPref, "expect pref KEY OP VALUE", 3, 3, 1},
    {"expect field", CommandKind::ExpectField, "expect field TARGET FIELD OP VALUE", 4, 4, 2},
    {"expect text", CommandKind::ExpectText, "expect text TARGET OP \"TEXT\"", 3, 3, 1},
    {"expect scene", CommandKind::ExpectScene, "expect scene OP NAME", 2, 2, 0},
    {"expect active", CommandKind::ExpectActive, "expect active TARGET", 1, 1},
    {"expect inactive", CommandKind::ExpectInactive, "expect inactive TARGET", 1, 1},
    {"expect interactable", CommandKind::ExpectInteractable, "expect interactable TARGET", 1, 1},
    {"expect not-interactable", CommandKind::ExpectNotInteractable,
     "expect not-interactable TARGET", 1, 1},
    {"expect count", CommandKind::ExpectCount, "expect count TYPE OP N", 3, 3, 1},
    {"expect count-with", CommandKind::ExpectCountWith, "expect count-with TYPE FIELD VALUE OP N",
     5, 5, 3},
    {"expect log", CommandKind::ExpectLog, "expect log \"TEXT\"", 1, 1},
    {"screenshot", CommandKind::Screenshot, "screenshot FILE", 1, 1},
}};

size_t KeywordCount(std::string_view keywords) {
    return keywords.find(' ') == std::string_view::npos ? 1 : 2;
}

// Needs at least one word, which ParseLine ensures by returning early on blank lines. Matching is
// exact and case-sensitive, and a two-word command needs both words: `pref` alone finds nothing.
const CommandSyntax* FindSyntax(const std::vector<std::string>& words) {
    for (const CommandSyntax& syntax : kCommands) {
        size_t space = syntax.keywords.find(' ');
        if (space == std::string_view::npos) {
            if (words[0] == syntax.keywords) return &syntax;
        } else if (words.size() > 1 && words[0] == syntax.keywords.substr(0, space) &&
                   words[1] == syntax.keywords.substr(space + 1)) {
            return &syntax;
        }
    }
    return nullptr;
}

// A known first word narrows the hint: `expect colour` lists the expect forms, while an unknown
// first word lists the commands. The text must not be empty, since ParseScript takes an empty
// `expected` for a blank line.
std::string UnknownCommandHint(const std::vector<std::string>& words) {
    if (words[0] == "expect") {
        return "expect pref|field|text|scene|active|inactive|interactable|not-interactable|"
               "count|count-with|log ...";
    }
    if (words[0] == "pref") return "pref set KEY int|float|string VALUE";
    return "a command: wait, frames, click, key, hold, release, axis, device, call, set, move, "
           "timescale, pref set, expect, screenshot";
}

std::optional<float> ReadFloat(std::string_view word) {
    float value = 0;
    std::string ignored;
    // Infinity and NaN are refused here because range checks in the callers, such as `< 0 || >
    // limit`, are both false for NaN and would let it through.
    if (!text::ParseFloat(word, &value, &ignored) || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Callers narrow the result with a cast, so the bounds they pass must fit the narrower type.
std::optional<int64_t> ReadInt(std::string_view word, int64_t min, int64_t max) {
    int64_t value = 0;
    std::string ignored;
    if (!text::ParseInt(word, min, max, &value, &ignored)) return std::nullopt;
    return value;
}

// The checks beyond the word count; an empty result means the command is fine, otherwise
// it says what was expected in place of the offending word.
std::string CheckValues(Command& command) {
    std::vector<std::string>& args = command.args;
    // Positions in args follow the usage text with the keywords and OP left out. The count check
    // has already run, so these indexes exist.
    switch (command.kind) {
        case CommandKind::Wait: {
            std::optional<float> seconds = ReadFloat(args[0]);
            // The longest wait is the frame limit expressed in seconds, so `wait` and `frames`
            // share one cap.
            double limit = kMaxCommandFrames * kScriptFrameSeconds;
            if (!seconds || *seconds < 0 || *seconds > limit) {
                return fmt::format("S: seconds from 0 to {}", limit);
            }
            // A positive wait always lets at least one frame run.
            long frames = std::lround(*seconds / kScriptFrameSeconds);
            // If a frame were 0.02 s, `wait 0.5` would give 25 frames, while `wait 0.005` would
            // round to 0 and be raised to 1. `wait 0` stays at 0.
            command.frames = *seconds > 0 && frames == 0 ? 1 : static_cast<int>(frames);
            return {};
        }
        case CommandKind::Frames: {
            std::optional<int64_t> frames = ReadInt(args[0], 0, kMaxCommandFrames);
            if (!frames)
                return fmt::format("N: a whole number of frames from 0 to {}", kMaxCommandFrames);
            command.frames = static_cast<int>(*frames);
            return {};
        }
        // The three key commands differ only when they run; here each just needs a known key name.
        case CommandKind::Key:
        case CommandKind::Hold:
        case CommandKind::Release: {
            std::optional<KeyCode> key = KeyCodeFromName(args[0]);
            if (!key) return "NAME: a key name (Escape, G, Space, Return, UpArrow, Mouse0, ...)";
            command.key = *key;
            return {};
        }
        case CommandKind::Axis: {
            // Only the value is checked. The axis name in args[0] is passed on as written.
            std::optional<float> value = ReadFloat(args[1]);
            if (!value) return "VALUE: a number";
            command.value = *value;
            return {};
        }
        case CommandKind::Device: {
            constexpr std::array<std::pair<std::string_view, InputDevice>, 3> kDevices{{
                {"touch", InputDevice::Touch},
                {"keyboard", InputDevice::KeyboardMouse},
                {"gamepad", InputDevice::Gamepad},
            }};
            std::string wanted = args[0];
            // Works on a copy, so args keeps the script's spelling. The cast to unsigned char is
            // needed because std::tolower is undefined for negative char values.
            for (char& c : wanted)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (const auto& [name, device] : kDevices) {
                if (wanted == name) {
                    command.device = device;
                    return {};
                }
            }
            return "touch, keyboard or gamepad";
        }
        case CommandKind::Move: {
            for (int i = 0; i < 3; ++i) {
                // args[0] is the target, so X, Y and Z sit at 1 to 3. A bad number may leave
                // position half filled, which does no harm because ParseLine then drops the
                // command.
                std::optional<float> value = ReadFloat(args[1 + i]);
                if (!value) return "X Y Z: three numbers";
                command.position[i] = *value;
            }
            return {};
        }
        case CommandKind::TimeScale: {
            std::optional<float> scale = ReadFloat(args[0]);
            if (!scale || *scale < 0 || *scale > kMaxTimeScale) {
                return fmt::format("S: a time scale from 0 to {}", kMaxTimeScale);
            }
            command.value = *scale;
            return {};
        }
        case CommandKind::PrefSet: {
            if (args[1] == "int") {
                command.prefType = PrefType::Int;
                // The 32-bit limits make the cast to int32_t below lossless; a larger number is
                // reported as a problem and not wrapped.
                std::optional<int64_t> value = ReadInt(args[2], INT32_MIN, INT32_MAX);
                if (!value) return "VALUE: a 32-bit whole number";
                command.integer = static_cast<int32_t>(*value);
            } else if (args[1] == "float") {
                command.prefType = PrefType::Float;
                std::optional<float> value = ReadFloat(args[2]);
                if (!value) return "VALUE: a number";
                command.value = *value;
            } else if (args[1] == "string") {
                // A string needs no conversion; the runner reads it straight from args[2].
                command.prefType = PrefType::String;
            } else {
                return "a type: int, float or string";
            }
            return {};
        }
        // N is at 1 and not 2 because OP is already gone: `expect count Enemy >= 3` leaves Enemy,
        // 3. The number is only validated here, and the runner compares it as text.
        case CommandKind::ExpectCount:
            if (!ReadInt(args[1], 0, INT32_MAX)) return "N: a whole number";
            return {};
        case CommandKind::ExpectCountWith:
            if (!ReadInt(args[3], 0, INT32_MAX)) return "N: a whole number";
            return {};
        default:
            // The remaining commands hold targets, names and free text, which can only be judged
            // against the running world, so they are left to the runner.
            return {};
    }
}

// An empty result has two meanings, told apart by problem->expected: filled in for a bad line,
// still empty for a blank or comment line. Each failing path must therefore set it.
std::optional<Command> ParseLine(std::string_view line, int number, ScriptProblem* problem) {
    std::vector<std::string> words;
    std::string error;
    size_t codeEnd = line.size();
    problem->line = number;
    // The whole line is stored first, since a failed split gives no usable comment position.
    problem->text = std::string(text::Trim(line));
    if (!SplitWords(line, &words, &error, &codeEnd)) {
        problem->expected = "words separated by blanks, \"quoted\" when they hold blanks";
        problem->found = error;
        return std::nullopt;
    }
    if (words.empty()) return std::nullopt;
    // Cuts off the trailing comment. For `click "A B" # go` the comment starts at index 12, so the
    // text becomes `click "A B"`.
    problem->text = std::string(text::Trim(line.substr(0, codeEnd)));

    const CommandSyntax* syntax = FindSyntax(words);
    if (!syntax) {
        problem->expected = UnknownCommandHint(words);
        // For the two-word families the second word is usually the wrong one, so it is shown as
        // well when there is one.
        problem->found = words[0] == "expect" || words[0] == "pref"
                             ? (words.size() > 1 ? words[0] + " " + words[1] : words[0])
                             : words[0];
        return std::nullopt;
    }
    Command command;
    command.kind = syntax->kind;
    command.line = number;
    command.text = problem->text;
    command.args.assign(words.begin() + static_cast<long>(KeywordCount(syntax->keywords)),
                        words.end());
    int count = static_cast<int>(command.args.size());
    // OP is still among the words here, as it is in minArgs and maxArgs. `expect count Enemy 3`
    // has two words instead of three and stops here, before opIndex is used.
    if (count < syntax->minArgs || count > syntax->maxArgs) {
        problem->expected = std::string(syntax->usage);
        problem->found =
            fmt::format("{} word{} after \"{}\"", count, count == 1 ? "" : "s", syntax->keywords);
        return std::nullopt;
    }
    if (syntax->opIndex >= 0) {
        std::string& word = command.args[static_cast<size_t>(syntax->opIndex)];
        std::optional<CompareOp> op = ParseCompareOp(word);
        if (!op) {
            problem->expected = fmt::format("{} (OP: == != < <= > >=)", syntax->usage);
            problem->found = fmt::format("\"{}\" in place of OP", word);
            return std::nullopt;
        }
        command.op = *op;
        // Erased only after its value is saved, and `word` refers to the erased slot, so it must
        // not be used from here on. The later arguments move down by one.
        command.args.erase(command.args.begin() + syntax->opIndex);
    }
    std::string bad = CheckValues(command);
    if (!bad.empty()) {
        problem->expected = fmt::format("{} ({})", syntax->usage, bad);
        problem->found = problem->text;
        return std::nullopt;
    }
    return command;
}

}  // namespace

// Adjacent quoted and plain parts join into one word: ab"c d"e becomes `abc de`. On failure *words
// may hold the words read so far, so callers should use it only after true.
bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* error,
                size_t* codeEnd) {
    words->clear();
    if (codeEnd) *codeEnd = line.size();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // Reached only at the start of a word, so the # in a#b or inside quotes is an ordinary
        // character.
        if (c == '#') {
            if (codeEnd) *codeEnd = i;
            break;
        }
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '\n') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            // Remembers the opening quote for the error message; the + 1 there turns the index
            // into a column counted from 1.
            size_t open = i++;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    // i is already one past the backslash, which equals the backslash's column
                    // counted from 1. A backslash as the last character of the line also lands
                    // here.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        *error = fmt::format("unknown escape at column {} (only \\\" and \\\\)", i);
                        return false;
                    }
                    q = line[i++];
                }
                word += q;
            }
            if (!closed) {
                *error = fmt::format("the quote at column {} is not closed", open + 1);
                return false;
            }
        }
        // Pushed even when empty, which is how "" becomes an argument of its own.
        words->push_back(std::move(word));
    }
    return true;
}

Script ParseScript(std::string_view source, std::string fileName) {
    Script script;
    script.fileName = std::move(fileName);
    int number = 0;
    size_t start = 0;
    // The <= lets the empty text after a final newline, or an empty source, pass as one more blank
    // line. It yields neither command nor problem, and start then moves past size and ends the
    // loop.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        ++number;
        ScriptProblem problem;
        if (std::optional<Command> command =
                ParseLine(source.substr(start, end - start), number, &problem)) {
            // A carriage return from a CRLF file is still on the line, but SplitWords treats it as
            // a blank.
            script.commands.push_back(std::move(*command));
        } else if (!problem.expected.empty()) {
            script.problems.push_back(std::move(problem));
        }
        start = end + 1;
    }
    return script;
}

// Failures to read come back as a problem in the script, so callers need only the one check they
// already make for bad lines.
Script LoadScript(const std::filesystem::path& file) {
    auto unreadable = [&](std::string found) {
        Script script;
        script.fileName = file.string();
        script.problems.push_back(
            {0, "(reading the file)", "a readable script file", std::move(found)});
        return script;
    };
    // A folder opens and reads as empty, and a pipe would hold the run: only regular files.
    std::error_code ec;
    // The overload with an error_code reports a failed lookup through the returned status instead
    // of throwing.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return unreadable("no such file");
    if (std::filesystem::is_directory(status)) return unreadable("cannot read it: a folder");
    if (!std::filesystem::is_regular_file(status)) {
        return unreadable("cannot read it: not a regular file");
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Inserting the buffer of an empty file sets the fail bit on `text`, not on `in`, so an empty
    // script is accepted and has no commands.
    if (!in || in.bad()) return unreadable("cannot read it");
    return ParseScript(text.str(), file.string());
}

// The runner uses this for failed commands too, which keeps parse errors and run failures in one
// format.
std::string FormatProblem(std::string_view fileName, const ScriptProblem& problem) {
    return fmt::format("{}:{}: {}\nexpected: {}\nfound: {}\n", fileName, problem.line, problem.text,
                       problem.expected, problem.found);
}

// The result is true for a bad script, so callers stop on true. A script without problems prints
// nothing.
bool ReportProblems(const Script& script, std::ostream& out) {
    for (const ScriptProblem& problem : script.problems) {
        out << FormatProblem(script.fileName, problem);
    }
    out.flush();
    return !script.problems.empty();
}

}  // namespace engine
