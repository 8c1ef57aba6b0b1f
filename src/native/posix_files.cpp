#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "posix_files.h"

namespace ledboard {

FileReadResult PosixFiles::ReadWhole(const std::string& name, std::size_t maxBytes) {
  FileReadResult result;
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just after as not regular.
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    result.status = FileReadStatus::kMissing;
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    result.status = FileReadStatus::kError;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    result.status = FileReadStatus::kMissing;
    return result;
  }
  result.size = static_cast<uint64_t>(info.st_size);
  if (result.size > maxBytes) {
    ::close(fd);
    result.status = FileReadStatus::kTooLarge;
    return result;
  }
  // Read one byte more than allowed, so a file that grew since fstat is still caught.
  result.bytes.resize(maxBytes + 1);
  std::size_t got = 0;
  while (got < result.bytes.size()) {
    ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      result.bytes.clear();
      result.status = FileReadStatus::kError;
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got > maxBytes) {
    result.bytes.clear();
    result.size = got;
    result.status = FileReadStatus::kTooLarge;
    return result;
  }
  result.bytes.resize(got);
  result.size = got;
  result.status = FileReadStatus::kOk;
  return result;
}

std::optional<std::string> PosixFiles::EnsureExists(const std::string& name) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    return std::nullopt;
  }
  char resolved[PATH_MAX];
  if (::realpath(name.c_str(), resolved) != nullptr) return resolved;
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) != nullptr) return std::string(cwd) + "/" + name;
  return name;
}

}  // namespace ledboard
