#pragma once

#include <cstdint>
#include <optional>

namespace ledboard {

// Keeps the screen on while the board shows messages: the screen saver and display power-off
// are held off through the desktop's interface (org.freedesktop.ScreenSaver on the session
// bus, where a desktop offers it) and, on X11, through the X screen-saver extension, which
// holds off the server's own blanking and DPMS too. Both are released when the keeper goes (and
// by the bus and the X server when the program ends, however it ends).
//
// Threads: the GUI thread.
class ScreenKeeper {
 public:
  ScreenKeeper();
  ~ScreenKeeper();
  ScreenKeeper(const ScreenKeeper&) = delete;
  ScreenKeeper& operator=(const ScreenKeeper&) = delete;

 private:
  std::optional<uint32_t> cookie_;  // the desktop's, while it holds the screen saver off
  bool xSuspended_ = false;
};

}  // namespace ledboard
