#include "engine/scene/json_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// nlohmann's message starts with "[json.exception.parse_error.101] parse error at line 3,
// column 5: "; the line is ours to report, the rest is the useful part.
std::string_view Reason(std::string_view what) {
    size_t column = what.find("column ");
    size_t colon =
        column == std::string_view::npos ? std::string_view::npos : what.find(": ", column);
    if (colon != std::string_view::npos) return what.substr(colon + 2);
    size_t bracket = what.find("] ");
    return bracket == std::string_view::npos ? what : what.substr(bracket + 2);
}

long LineAt(std::string_view text, size_t offset) {
    size_t upTo = std::min(text.size(), offset);
    return 1 + std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n');
}

// Offset of the first bracket that opens more than kMaxJsonDepth lists and objects, npos when
// none does. Brackets inside strings and comments do not count. Checked before parsing, so a
// hostile file is refused in one quick pass.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
        } else if (c == '/' && next == '/') {
            i = text.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (c == '/' && next == '*') {
            i = text.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

bool Parse(std::string_view text, std::string_view label, Json* out, LoadError* error) {
    size_t tooDeep = TooDeepAt(text);
    if (tooDeep != std::string_view::npos) {
        *error = {fmt::format("{}:{}", label, LineAt(text, tooDeep)), "", "",
                  fmt::format("lists and objects nested deeper than {} levels", kMaxJsonDepth)};
        return false;
    }
    try {
        *out = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const Json::parse_error& e) {
        size_t upTo = e.byte == 0 ? size_t{0} : e.byte - 1;
        *error = {fmt::format("{}:{}", label, LineAt(text, upTo)), "", "",
                  std::string(Reason(e.what()))};
        return false;
    } catch (const Json::exception& e) {
        // Well-formed text the parser still cannot hold, such as a number beyond a double.
        *error = {std::string(label), "", "", std::string(Reason(e.what()))};
        return false;
    }
}

}  // namespace

bool ParseJsonText(std::string_view text, std::string_view label, Json* out, std::string* error) {
    LoadError e;
    if (Parse(text, label, out, &e)) return true;
    *error = e.Text();
    return false;
}

bool ReadJsonFile(const std::filesystem::path& file, std::string_view label, Json* out,
                  LoadError* error) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec)) {
        bool exists = std::filesystem::exists(file, ec);
        *error = {std::string(label), "", "", exists ? "cannot be read" : "no such file"};
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str(), label, out, error);
}

bool ReadJsonFile(const std::filesystem::path& file, std::string_view label, Json* out,
                  std::vector<LoadError>* errors) {
    LoadError error;
    if (ReadJsonFile(file, label, out, &error)) return true;
    errors->push_back(std::move(error));
    return false;
}

bool ReadJsonFile(const std::filesystem::path& file, std::string_view label, Json* out,
                  std::string* error) {
    LoadError e;
    if (ReadJsonFile(file, label, out, &e)) return true;
    *error = e.Text();
    return false;
}

}  // namespace engine
