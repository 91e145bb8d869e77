// Bounded reads and crash-safe whole-file writes for the save file.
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

// The save record is a few hundred bytes; anything larger than this is not one.
inline constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;

// The temporary file WriteFileAtomically writes before the rename.
std::filesystem::path TemporaryFileOf(const std::filesystem::path& file);

// Reads a regular file of at most `maxBytes`. Anything else (a folder, a device, a pipe, a
// larger file) is refused with *error at once: the file is opened without waiting for a
// writer, and a larger file is never read whole.
bool ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                   std::vector<std::uint8_t>* bytes, std::string* error);

}  // namespace game
