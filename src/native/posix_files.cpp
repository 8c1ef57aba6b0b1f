#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "posix_files.h"

namespace ledboard {
namespace {

std::optional<std::string> Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

}  // namespace

std::string PosixFiles::PathOf(const std::string& name) const {
  return folder_.empty() ? name : folder_ + "/" + name;
}

std::optional<std::string> PosixFiles::InsideFolder(const std::string& name) const {
  const std::optional<std::string> file = Resolved(PathOf(name));
  if (folder_.empty() || !file) return file;
  const std::optional<std::string> folder = Resolved(folder_);
  if (!folder) return std::nullopt;
  const std::string prefix = *folder == "/" ? "/" : *folder + "/";
  if (file->compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return file;
}

FileReadResult PosixFiles::ReadWhole(const std::string& name, std::size_t maxBytes) {
  FileReadResult result;
  const std::optional<std::string> inside = InsideFolder(name);
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just after as not regular.
  // O_NOFOLLOW: the resolved path is opened as it is, not a link put there since.
  const int fd =
      inside ? ::open(inside->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW)
             : -1;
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
  const std::string path = PathOf(name);
  // O_EXCL fails on any link, dangling or not: nothing is ever created outside the folder.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    return std::nullopt;
  }
  // The name in the folder; a link that leads out of it is not handed to an editor.
  const std::optional<std::string> inside = InsideFolder(name);
  if (!inside) return std::nullopt;
  if (folder_.empty()) return inside;
  const std::optional<std::string> folder = Resolved(folder_);
  if (!folder) return std::nullopt;
  return *folder + "/" + name;
}

}  // namespace ledboard
