/*
 * Replaces a save file in one step and reads it back within a size limit. Writing goes through a
 * temporary sibling that is filled, synced, closed and renamed, in that order, and a failure
 * before the rename succeeds removes the sibling. Reading checks the opened descriptor rather than
 * the path, so the file examined is the file read. Both report failure by returning false with a
 * message.
 */
#include "game/core/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace game {
namespace {

// Reads errno, so it must run before any cleanup call such as close or unlink, which may overwrite
// the cause.
std::string Describe(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor on every way out.
struct FileDescriptor {
    // Negative when the open failed; the destructor then has nothing to close.
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// write may accept only part of the data: if 300 of 500 bytes go out, the next pass sends the
// remaining 200 from offset 300. An interrupted call is repeated.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a directory that cannot be synced is not worth failing for.
void SyncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                         std::string* error) {
    const std::filesystem::path temp = TemporaryFileOf(file);
    // O_TRUNC discards whatever an earlier interrupted write left in the temporary file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = Describe("cannot create", temp);
        return false;
    }
    // The sync must precede the rename; otherwise the new name could reach the disk before the
    // data does.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        *error = Describe("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        *error = Describe("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        *error = Describe("cannot replace", file);
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

std::filesystem::path TemporaryFileOf(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    // Appends to the full name, so "a.dat" becomes "a.dat.tmp" in the same folder, which keeps the
    // rename within one file system.
    temp += ".tmp";
    return temp;
}

bool ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes,
                   std::vector<std::uint8_t>* bytes, std::string* error) {
    // O_NONBLOCK: a pipe without a writer must not hold the boot.
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0) {
        *error = Describe("cannot open", file);
        return false;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0) {
        *error = Describe("cannot read", file);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *error = file.string() + " is " + KindOf(info.st_mode) + ", not a save file";
        return false;
    }
    // Refuses by reported size before the buffer is allocated.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        *error = file.string() + " holds " + std::to_string(info.st_size) +
                 " bytes, more than a save file's " + std::to_string(maxBytes);
        return false;
    }
    // The size may change while we read: one byte over the bound is enough to refuse it.
    bytes->resize(maxBytes + 1);
    std::size_t done = 0;
    while (done < bytes->size()) {
        const ssize_t n = ::read(in.fd, bytes->data() + done, bytes->size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = Describe("cannot read", file);
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // With a limit of 65536 the buffer has 65537 bytes; filling the last one proves the file is
    // too long.
    if (done > maxBytes) {
        *error = file.string() + " grew past a save file's " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    bytes->resize(done);
    return true;
}

}  // namespace game
