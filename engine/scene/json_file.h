// Reads the game's data files: JSON that may carry // and /* */ comments. Errors name the file
// and the line so an author can go straight to the mistake.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/json_kind.h"
#include "engine/scene/load_error.h"

namespace engine {

using Json = nlohmann::json;

// Lists and objects may nest this deep and no deeper. Real files stay far below it; the bound
// exists because loading walks a file's tree recursively (objects in children in objects), so a
// damaged or hostile file nested a million levels deep must be refused, not exhaust the stack.
inline constexpr int kMaxJsonDepth = 256;

// label is the name used in messages ("assets/scenes/Boot.scene.json"). Text nested deeper than
// kMaxJsonDepth is refused like a syntax error, at the line where it goes too deep.
bool ParseJsonText(std::string_view text, std::string_view label, Json* out, std::string* error);
bool ReadJsonFile(const std::filesystem::path& file, std::string_view label, Json* out,
                  std::string* error);

// The same, with the problem as a LoadError: file "label:line" for syntax errors.
bool ReadJsonFile(const std::filesystem::path& file, std::string_view label, Json* out,
                  LoadError* error);

// The same, adding the problem to an asset loader's error list.
bool ReadJsonFile(const std::filesystem::path& file, std::string_view label, Json* out,
                  std::vector<LoadError>* errors);

}  // namespace engine
