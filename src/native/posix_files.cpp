#include "posix_files.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ledboard {
namespace {

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// A descriptor, or why there is none.
struct Opened {
  Descriptor fd;
  FileReadStatus status = FileReadStatus::kOk;
  std::string detail;
};

Opened Success(Descriptor fd) { return Opened{std::move(fd), FileReadStatus::kOk, {}}; }

Opened Fault(FileReadStatus status, std::string detail) {
  return Opened{Descriptor(), status, std::move(detail)};
}

// What a failed open of the file means for the board.
Opened OpenFault(int error) {
  const FileReadStatus status =
      error == ENOENT || error == ENOTDIR ? FileReadStatus::kMissing : FileReadStatus::kNotReadable;
  return Fault(status, std::strerror(error));
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Where a descriptor's file lies now, fully resolved.
std::optional<std::string> PlaceOf(int fd) {
  char place[PATH_MAX];
  const ssize_t n = ::readlink(DescriptorPath(fd).c_str(), place, sizeof place);
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof place) return std::nullopt;
  return std::string(place, static_cast<std::size_t>(n));
}

bool Within(const std::string& path, const std::string& folder) {
  const std::string prefix = folder == "/" ? "/" : folder + "/";
  return path.compare(0, prefix.size(), prefix) == 0;
}

// The second way (see PosixFiles): follow the name without opening what it leads to, check the
// place, then open that very file.
Opened OpenChecked(int folder, const std::string& name, int flags) {
  Descriptor where(::openat(folder, name.c_str(), O_PATH | O_CLOEXEC));
  if (!where) return OpenFault(errno);
  const std::optional<std::string> target = PlaceOf(where.get());
  const std::optional<std::string> inside = PlaceOf(folder);
  if (!target || !inside) {
    return Fault(FileReadStatus::kNotReadable, "where it leads cannot be told without /proc");
  }
  if (!Within(*target, *inside))
    return Fault(FileReadStatus::kOutsideFolder, "leads to " + *target);
  if ((flags & O_PATH) != 0) return Success(std::move(where));
  Descriptor fd(::open(DescriptorPath(where.get()).c_str(), flags));
  if (!fd) return OpenFault(errno);
  return Success(std::move(fd));
}

// Opens name beneath the folder's descriptor.
Opened OpenBeneath(int folder, const std::string& name, int flags) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const auto fd = static_cast<int>(::syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how));
  if (fd >= 0) return Success(Descriptor(fd));
  // EXDEV: the name leads out of the folder, or through an absolute link that may still lead
  // back in. ENOSYS: a kernel before 5.6 (EPERM: a sandbox that refuses the call unknown).
  if (errno == EXDEV || errno == ENOSYS || errno == EPERM) return OpenChecked(folder, name, flags);
  return OpenFault(errno);
}

// The folder, by its path as given.
Opened OpenFolder(const std::string& folder) {
  Descriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (fd) return Success(std::move(fd));
  const int error = errno;
  const FileReadStatus status =
      error == ENOENT ? FileReadStatus::kMissing : FileReadStatus::kNotReadable;
  return Fault(status, std::string("the folder: ") + std::strerror(error));
}

// What a file that is not a regular one is.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

}  // namespace

FileReadResult PosixFiles::ReadWhole(const std::string& name, std::size_t maxBytes) {
  FileReadResult result;
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just after as not regular.
  Opened file;
  if (folder_.empty()) {
    file.fd = Descriptor(::open(name.c_str(), kReadFlags));
    if (!file.fd) file = OpenFault(errno);
  } else {
    Opened folder = OpenFolder(folder_);
    file = folder.fd ? OpenBeneath(folder.fd.get(), name, kReadFlags) : std::move(folder);
  }
  if (!file.fd) {
    result.status = file.status;
    result.detail = std::move(file.detail);
    return result;
  }
  const int fd = file.fd.get();
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.status = FileReadStatus::kError;
    result.detail = std::strerror(errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.status = FileReadStatus::kNotRegular;
    result.detail = KindOf(info.st_mode);
    return result;
  }
  result.size = static_cast<uint64_t>(info.st_size);
  if (result.size > maxBytes) {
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
      result.bytes.clear();
      result.status = FileReadStatus::kError;
      result.detail = std::strerror(errno);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  result.size = got;
  if (got > maxBytes) {
    result.bytes.clear();
    result.status = FileReadStatus::kTooLarge;
    return result;
  }
  result.bytes.resize(got);
  result.status = FileReadStatus::kOk;
  return result;
}

std::optional<std::string> PosixFiles::EnsureExists(const std::string& name) {
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK;
  if (folder_.empty()) {
    const int fd = ::open(name.c_str(), kCreate, 0644);
    if (fd >= 0) ::close(fd);
    if (fd < 0 && errno != EEXIST) return std::nullopt;
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
  }
  // A name of the folder itself: O_EXCL then refuses any link, dangling or not, so nothing is
  // ever created outside the folder.
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  const Opened folder = OpenFolder(folder_);
  if (!folder.fd) return std::nullopt;
  Descriptor made(::openat(folder.fd.get(), name.c_str(), kCreate, 0644));
  if (!made && errno != EEXIST) return std::nullopt;
  // One that exists is handed to an editor only when it lies inside the folder.
  if (!made && !OpenBeneath(folder.fd.get(), name, O_PATH | O_CLOEXEC).fd) return std::nullopt;
  return folder_ + "/" + name;
}

std::optional<std::string> PosixFiles::WriteWhole(const std::string& name,
                                                  const std::string& bytes) {
  if (name.empty() || name.find('/') != std::string::npos) return "not a name of the folder";
  const Opened folder = OpenFolder(folder_.empty() ? std::string(".") : folder_);
  if (!folder.fd) return folder.detail;
  static std::atomic<unsigned> counter{0};
  const std::string temporary =
      "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
  const int dir = folder.fd.get();
  Descriptor out(
      ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
  if (!out) return std::strerror(errno);
  auto fail = [&](int error) -> std::optional<std::string> {
    ::unlinkat(dir, temporary.c_str(), 0);
    return std::strerror(error);
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(out.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(n);
  }
  // On the disk before the name leads to it: a crash leaves the old file or the whole new one.
  if (::fsync(out.get()) != 0) return fail(errno);
  const int closed = ::close(out.release());
  if (closed != 0) return fail(errno);
  if (::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) return fail(errno);
  return std::nullopt;
}

}  // namespace ledboard
