// Moves a damaged file out of the way under a name that keeps every earlier copy: the first
// goes to "<file><suffix>", later ones to "<file><suffix>.2", "<file><suffix>.3", ...
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Renames `file` (whatever it is: a file, a folder, a link, a pipe) to the first free name of
// the series above, never replacing anything there. Returns the name it took, or an empty path
// with *error saying why nothing was moved.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view suffix,
                               std::string* error);

}  // namespace engine
