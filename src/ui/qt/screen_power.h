#pragma once

#include <QWidget>
#include <optional>
#include <string>

namespace ledboard {

// The power of the screen a window is on: DPMS on X11 (enabled for the switch off if it was
// not, and disabled again when the screen comes back), else the output power protocol of
// wlroots compositors (for an X client of Xwayland too). Why not, where neither can.
//
// Threads: the GUI thread.
class ScreenPower {
 public:
  std::optional<std::string> Switch(const QWidget* window, bool on);

 private:
  std::optional<std::string> SwitchX11(bool on);
  bool dpmsEnabledHere_ = false;  // DPMS was off, and enabled for the switch off
};

}  // namespace ledboard
