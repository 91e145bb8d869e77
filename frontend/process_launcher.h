// Starts a helper program (the desktop's address opener) with an argument vector, never through
// a shell, so nothing in an argument is ever interpreted. Finished children are reaped.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace frontend {

class ProcessLauncher {
  public:
    ProcessLauncher() = default;
    ~ProcessLauncher();
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // argv[0] is looked up on PATH. False (and *error says why) when it could not be started.
    bool Launch(const std::vector<std::string>& argv, std::string* error);
    // Collects children that have exited, without waiting for the others.
    void ReapFinished();
    // Waits for every child still running (tests, shutdown).
    void WaitAll();
    size_t RunningCount() const { return children_.size(); }

  private:
    std::vector<pid_t> children_;
};

}  // namespace frontend
