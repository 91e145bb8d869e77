#include "engine/core/set_aside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

// Far more copies than anyone keeps; past it something is wrong with the folder itself.
constexpr int kMaxCopies = 1000;

// rename() that fails with EEXIST instead of replacing the target.
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A filesystem without the flag: look first. Only this process writes the data folder.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

std::filesystem::path SetAside(const std::filesystem::path& file, std::string_view suffix,
                               std::string* error) {
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        std::filesystem::path target = file;
        target += copy == 1 ? std::string(suffix) : fmt::format("{}.{}", suffix, copy);
        if (RenameWithoutReplacing(file, target) == 0) return target;
        if (errno != EEXIST && errno != ENOTEMPTY) {
            *error = std::strerror(errno);
            return {};
        }
    }
    *error = fmt::format("{} earlier copies are in the way", kMaxCopies);
    return {};
}

}  // namespace engine
