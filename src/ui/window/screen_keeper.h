#pragma once

#include <QDBusConnection>
#include <QObject>
#include <cstdint>
#include <optional>

namespace ledboard {

// Keeps the screen on while the board shows messages: the screen saver and display power-off
// are held off through the desktop's interface (org.freedesktop.ScreenSaver on the session
// bus, whenever a desktop offers it: the hold is asked for again each time the service
// appears, and forgotten when it goes) and, on X11, through the X screen-saver extension, which
// holds off the server's own blanking and DPMS too. Both are released when the keeper goes (and
// by the bus and the X server when the program ends, however it ends).
//
// Every bus call is sent without waiting (replies come to the event loop, with a short time-out),
// and the service's interface is never introspected: a stopped service or bus daemon holds up
// neither the paint nor the end.
//
// Threads: the GUI thread.
class ScreenKeeper {
 public:
  ScreenKeeper();
  ~ScreenKeeper();
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;

 private:
  void AskForHold();
  void Release();

  QDBusConnection bus_;
  QObject context_;  // owns the watchers of the name and of calls under way
  // The service's owner changes; a reply to a call sent before is of no owner there is now.
  uint64_t ownerGeneration_ = 0;
  bool asking_ = false;
  std::optional<uint32_t> cookie_;  // the desktop's, while it holds the screen saver off
  bool xSuspended_ = false;
};

}  // namespace ledboard
