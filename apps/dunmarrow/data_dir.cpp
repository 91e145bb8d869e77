/*
 * Creates the folder first and only then asks the system whether this process may write to it,
 * handing each failure back as a sentence for the player.
 */
#include "apps/dunmarrow/data_dir.h"

#include <unistd.h>

#include <fmt/format.h>
#include <fmt/std.h>

namespace dunmarrow {

bool PrepareDataDir(const std::filesystem::path& dir, std::string* error) {
    if (dir.empty()) {
        *error = "no data folder: set --data-dir, XDG_DATA_HOME or HOME";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        *error = fmt::format("cannot create the data folder {}: {}", dir.string(),
                             ec ? ec.message() : "a file of that name is in the way");
        return false;
    }
    // Adding a file to a folder takes search permission as well as write permission, so both are
    // asked for.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        *error = fmt::format("the data folder {} is not writable", dir.string());
        return false;
    }
    return true;
}

}  // namespace dunmarrow
