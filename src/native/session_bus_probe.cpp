/*
 * Splits a D-Bus address at its semicolons and probes the entries in order, until one answers or
 * is of a kind left to the D-Bus library. SocketOf turns an entry into a socket address, using Key
 * to find a value and Unescaped to decode it. Answers then connects, sends the opening
 * authentication line and waits for a reply. One deadline, fixed at the start, is shared by all
 * entries and waits, so a slow first entry leaves less time for the next.
 */
#include "session_bus_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

namespace ledboard {
namespace {

using Clock = std::chrono::steady_clock;

// A value of an address with its %XX escapes undone.
std::string Unescaped(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // An escape needs two characters after the percent sign: "%2F" becomes "/", while a "%" or
    // "%2" at the end is copied as it stands.
    if (value[i] == '%' && i + 2 < value.size()) {
      const std::string digits(value.substr(i + 1, 2));
      out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 16));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::optional<std::string> Key(std::string_view entry, std::string_view key) {
  const std::size_t colon = entry.find(':');
  std::string_view rest = colon == std::string_view::npos ? "" : entry.substr(colon + 1);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view pair = rest.substr(0, comma);
    // The "=" is part of the comparison, so asking for "path" does not match "pathname=x". In
    // "unix:path=/tmp/a,guid=1" the first pair gives "/tmp/a".
    if (pair.substr(0, key.size() + 1) == std::string(key) + "=") {
      return Unescaped(pair.substr(key.size() + 1));
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

// The socket of a unix: address entry; nothing for another kind of address.
std::optional<sockaddr_un> SocketOf(std::string_view entry, socklen_t* length) {
  if (entry.substr(0, 5) != "unix:") return std::nullopt;
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::string name;
  bool abstract = false;
  if (auto path = Key(entry, "path")) {
    name = *path;
  } else if (auto hidden = Key(entry, "abstract")) {
    name = *hidden;
    abstract = true;
  } else if (Key(entry, "runtime") == "yes") {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr) return std::nullopt;
    name = std::string(runtime) + "/bus";
  } else {
    return std::nullopt;
  }
  // An abstract name starts after a zero byte, already there from the zeroed struct, and its
  // length takes no terminator, since each counted byte belongs to the name. A path counts its
  // closing zero. On Linux, abstract "bus" gives 2 + 1 + 3 = 6 and path "/tmp/bus" gives 2 + 8 + 1
  // = 11.
  const std::size_t offset = abstract ? 1 : 0;
  if (name.size() + offset >= sizeof where.sun_path) return std::nullopt;
  std::memcpy(where.sun_path + offset, name.data(), name.size());
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + name.size() +
                                   (abstract ? 0 : 1));
  return where;
}

// Waits for the socket to become ready for events; false at the deadline.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    // Worked out again on each pass, so a wait interrupted by a signal goes on with only the time
    // that is left.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd entry{fd, events, 0};
    const int n = ::poll(&entry, 1, static_cast<int>(left));
    // A hang-up or error also counts as ready; the send or recv that follows then reports the
    // failure.
    if (n > 0) return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    if (n < 0 && errno != EINTR) return false;
  }
}

// Whether the daemon behind the socket answers the first step of authentication.
bool Answers(const sockaddr_un& where, socklen_t length, Clock::time_point deadline) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool answered = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0 ||
      (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline))) {
    std::string uid = std::to_string(::getuid());
    std::string hex;
    // EXTERNAL takes the user id as the hex of its decimal digits: 1000 is sent as "31303030".
    for (char c : uid) {
      static constexpr char kDigits[] = "0123456789abcdef";
      hex += kDigits[(c >> 4) & 0xF];
      hex += kDigits[c & 0xF];
    }
    // The protocol wants a single zero byte before the first command, hence the one-character
    // string put in front.
    const std::string hello = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
    // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
    // program.
    if (::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(hello.size()) &&
        WaitFor(fd, POLLIN, deadline)) {
      char reply[64];
      // One byte is enough, whatever it says, since even a refusal shows a live daemon; 0 means
      // the peer closed the connection.
      answered = ::recv(fd, reply, sizeof reply, 0) > 0;
    }
  }
  ::close(fd);
  return answered;
}

}  // namespace

bool SessionBusAnswers(const std::string& address, std::chrono::milliseconds within) {
  const Clock::time_point deadline = Clock::now() + within;
  std::string_view rest = address;
  bool asked = false;
  // The D-Bus library takes the first entry that connects; so does the probe.
  while (!rest.empty()) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view entry = rest.substr(0, semicolon);
    socklen_t length = 0;
    if (const std::optional<sockaddr_un> where = SocketOf(entry, &length)) {
      asked = true;
      if (Answers(*where, length, deadline)) return true;
    } else if (!entry.empty()) {
      return true;  // not a kind the probe asks
    }
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
  // Reached with nothing asked only when the address holds no entries, as "" or ";", which counts
  // as answering. Otherwise each socket asked has failed.
  return !asked;
}

}  // namespace ledboard
