/*
 * Makes a uniquely named directory through mkdtemp, which replaces the Xs of the pattern in place,
 * and deletes the whole tree on destruction.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <stdexcept>

namespace game::testing {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dunmarrow-core-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temp directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace game::testing
