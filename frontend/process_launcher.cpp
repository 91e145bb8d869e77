/*
 * Spawns programs and keeps their process ids in children_ until they are waited for. Each Launch
 * first collects children that have finished, so exited ones do not pile up between calls.
 */
#include "frontend/process_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace frontend {

// Blocks until every remaining child has exited.
ProcessLauncher::~ProcessLauncher() {
    WaitAll();
}

bool ProcessLauncher::Launch(const std::vector<std::string>& argv, std::string* error) {
    ReapFinished();
    if (argv.empty()) {
        *error = "no program given";
        return false;
    }
    // The pointers borrow argv's strings, and the list must end in a null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        *error = argv[0] + ": " + std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void ProcessLauncher::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid returns 0 for a child still running, which stays listed; ECHILD means there is
        // nothing left to wait for.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void ProcessLauncher::WaitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

}  // namespace frontend
