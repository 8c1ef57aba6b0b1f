#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ledboard {

// The service manager's notification socket ($NOTIFY_SOCKET, the sd_notify protocol of
// systemd): readiness, a status line, watchdog pings and the start of the end, each one
// datagram. Made once, at the start of the program, before any thread: it takes NOTIFY_SOCKET,
// WATCHDOG_USEC and WATCHDOG_PID out of the environment, so that no program the board starts
// (xdg-open for 編集) speaks for the service. Without NOTIFY_SOCKET (not started by systemd,
// or not as Type=notify) every message goes nowhere.
//
// Threads: any; the socket is only written to.
class ServiceNotifier {
 public:
  ServiceNotifier();
  ~ServiceNotifier();
  ServiceNotifier(const ServiceNotifier&) = delete;
  ServiceNotifier& operator=(const ServiceNotifier&) = delete;

  bool Active() const { return fd_ >= 0; }
  // How often the manager wants to hear WATCHDOG=1 at the latest, when it watches this process.
  std::optional<std::chrono::microseconds> WatchdogTimeout() const { return watchdog_; }
  // "READY=1\nSTATUS=…" and the like; false when it could not be sent.
  bool Send(std::string_view message) const;

 private:
  int fd_ = -1;
  std::string address_;  // sockaddr_un's path; a leading NUL for an abstract one
  std::optional<std::chrono::microseconds> watchdog_;
};

}  // namespace ledboard
