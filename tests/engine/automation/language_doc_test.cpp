// docs/automation.md is what script authors read: each command table row gives the command's
// usage and an example. These checks keep that page and the parser saying the same thing.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/script_parser.h"

namespace engine {
namespace {

struct DocumentedCommand {
    std::string usage;    // first column, e.g. "pref set KEY int|float|string VALUE"
    std::string example;  // first code span of the last column
};

// The text of the first `code span` in `cell`, empty when there is none.
std::string FirstCodeSpan(std::string_view cell) {
    size_t open = cell.find('`');
    if (open == std::string_view::npos) return {};
    size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(cell.substr(open + 1, close - open - 1));
}

std::string Unescape(std::string text) {
    for (size_t at = text.find("\\|"); at != std::string::npos; at = text.find("\\|", at + 1)) {
        text.erase(at, 1);
    }
    return text;
}

// Table rows of three cells whose first and last cells start with code: the command tables.
std::vector<DocumentedCommand> ReadCommandTables() {
    std::ifstream in(DUNMARROW_SOURCE_DIR "/docs/automation.md");
    std::vector<DocumentedCommand> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::string cell;
        for (size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '|' && line[i - 1] != '\\') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += line[i];
            }
        }
        if (cells.size() != 3) continue;
        std::string usage = Unescape(FirstCodeSpan(cells[0]));
        std::string example = FirstCodeSpan(cells[2]);
        if (!usage.empty() && !example.empty()) rows.push_back({usage, example});
    }
    return rows;
}

// The leading lower-case words of a usage: "expect not-interactable", "pref set", "wait".
std::string Keywords(const std::string& usage) {
    std::istringstream words(usage);
    std::string word, keywords;
    while (words >> word) {
        bool keyword = true;
        for (char c : word) keyword = keyword && ((c >= 'a' && c <= 'z') || c == '-');
        if (!keyword) break;
        keywords += (keywords.empty() ? "" : " ") + word;
    }
    return keywords;
}

TEST(AutomationLanguageDoc, EveryExampleParsesAsItsOwnCommand) {
    std::vector<DocumentedCommand> rows = ReadCommandTables();
    ASSERT_FALSE(rows.empty()) << "no command tables found in docs/automation.md";
    for (const DocumentedCommand& row : rows) {
        Script script = ParseScript(row.example, "doc");
        ASSERT_TRUE(script.problems.empty())
            << row.example << ": " << FormatProblem("doc", script.problems.front());
        ASSERT_EQ(script.commands.size(), 1u) << row.example;
        // Too many words makes the parser answer with its own usage of that command.
        Script overfull = ParseScript(Keywords(row.usage) + " a b c d e f g", "doc");
        ASSERT_EQ(overfull.problems.size(), 1u) << row.usage;
        EXPECT_EQ(overfull.problems.front().expected, row.usage)
            << "the page and the parser give different usages";
        EXPECT_EQ(Keywords(row.example), Keywords(row.usage))
            << row.example << " is not an example of " << row.usage;
    }
}

TEST(AutomationLanguageDoc, EveryCommandIsDocumented) {
    std::set<CommandKind> documented;
    for (const DocumentedCommand& row : ReadCommandTables()) {
        Script script = ParseScript(row.example, "doc");
        if (script.commands.size() == 1) documented.insert(script.commands.front().kind);
    }
    const int kinds = static_cast<int>(CommandKind::Screenshot) + 1;
    for (int kind = 0; kind < kinds; ++kind) {
        EXPECT_TRUE(documented.count(static_cast<CommandKind>(kind)))
            << "command kind " << kind << " has no row with an example in docs/automation.md";
    }
}

}  // namespace
}  // namespace engine
