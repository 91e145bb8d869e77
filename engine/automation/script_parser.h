// Reads automation scripts: splits lines into words and checks every command's shape before
// anything runs, so a typo on the last line is reported before a long run starts.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/script.h"

namespace engine {

// Blanks separate words; double quotes keep blanks inside a word and take \" and \\ escapes
// ("" is an empty word); a word starting with # outside quotes comments out the rest of the
// line (*codeEnd, when given, is where that comment starts). False with *error on an unclosed
// quote or an unknown escape.
bool SplitWords(std::string_view line, std::vector<std::string>* words, std::string* error,
                size_t* codeEnd = nullptr);

// Every line is checked; the ones that fail land in Script::problems, in order.
Script ParseScript(std::string_view source, std::string fileName);
// A file that cannot be read gives a script with one problem at line 0.
Script LoadScript(const std::filesystem::path& file);

// "FILE:LINE: <command>\nexpected: ...\nfound: ...\n", the shape of every script failure.
std::string FormatProblem(std::string_view fileName, const ScriptProblem& problem);
// Prints every problem of the script; true when there was any.
bool ReportProblems(const Script& script, std::ostream& out);

}  // namespace engine
