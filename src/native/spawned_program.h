#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ledboard {

// A program started on its own (a session of its own, so that a terminal's Ctrl-C or the
// board's end does not reach it): the board never waits for it, and it runs on after the board
// ends. Its end can still be heard, through a descriptor that turns readable when it ends, and
// its exit status read then, so that a program that fails after it has started (an opener
// whose handler is missing) can be told.
//
// Threads: the owner's.
class SpawnedProgram {
 public:
  // Nothing, and why, when it cannot be started (not found, not executable).
  static std::unique_ptr<SpawnedProgram> Start(const std::vector<std::string>& argv,
                                               std::string& why);
  ~SpawnedProgram();
  SpawnedProgram(const SpawnedProgram&) = delete;
  SpawnedProgram& operator=(const SpawnedProgram&) = delete;

  // Readable once the program has ended; -1 where the system cannot say (before Linux 5.3).
  int EndDescriptor() const { return pidfd_; }
  // The exit code once it has ended (128 + the signal that ended it); nothing while it runs.
  std::optional<int> ExitCode();

 private:
  SpawnedProgram(int pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
  int pid_;
  int pidfd_;
  std::optional<int> code_;
};

}  // namespace ledboard
