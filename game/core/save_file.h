// Whole-file reads and crash-safe whole-file writes for the save file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace game {

// Writes `bytes` to "<file>.tmp", flushes it to disk and renames it over `file`, so a crash
// leaves either the old file or the new one, never half of one. On failure the old file is
// untouched and *error says why.
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         std::string* error);

bool ReadWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>* bytes,
                   std::string* error);

}  // namespace game
