// Makes sure the data folder exists and can be written before anything is saved into it.
#pragma once

#include <filesystem>
#include <string>

namespace dunmarrow {

// Creates the folder (and its parents) when missing. False with *error, in words a player can
// act on, when it cannot be created or written.
bool PrepareDataDir(const std::filesystem::path& dir, std::string* error);

}  // namespace dunmarrow
