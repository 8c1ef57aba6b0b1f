/*
 * Starts a program detached from the board and collects its end without blocking: Start spawns it
 * and opens a descriptor for its end, and ExitCode polls for the status.
 */
#include "spawned_program.h"

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace ledboard {

std::unique_ptr<SpawnedProgram> SpawnedProgram::Start(const std::vector<std::string>& argv,
                                                      std::string& why) {
  if (argv.empty()) {
    why = "no program";
    return nullptr;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp needs a null pointer after the last argument.
  args.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int error = ::posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    why = argv[0] + ": " + std::strerror(error);
    return nullptr;
  }
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  return std::unique_ptr<SpawnedProgram>(new SpawnedProgram(pid, pidfd));
}

SpawnedProgram::~SpawnedProgram() {
  if (pidfd_ >= 0) ::close(pidfd_);
}

std::optional<int> SpawnedProgram::ExitCode() {
  // waitpid hands out the status of an ended child once, so the first result is kept for later
  // calls.
  if (code_) return code_;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  // A program that exits with 3 gives 3; one ended by SIGTERM (15) gives 128 + 15 = 143.
  code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return code_;
}

}  // namespace ledboard
