#include "qt/screen_power.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

#include "wayland_output_power.h"

// After Qt's headers: Xlib's macros (None, Bool, Status) would clash with them.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>
// clang-format on

namespace ledboard {

std::optional<std::string> ScreenPower::SwitchX11(bool on) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  int event = 0;
  int error = 0;
  if (display == nullptr || !DPMSQueryExtension(display, &event, &error) || !DPMSCapable(display)) {
    return "the X server cannot switch its screen off (it has no DPMS)";
  }
  if (!on) {
    CARD16 level = 0;
    BOOL enabled = False;
    DPMSInfo(display, &level, &enabled);
    // A forced level needs DPMS enabled; the board's screen keeper holds its timeouts off.
    if (!enabled) {
      DPMSEnable(display);
      dpmsEnabledHere_ = true;
    }
    DPMSForceLevel(display, DPMSModeOff);
  } else {
    DPMSForceLevel(display, DPMSModeOn);
    if (std::exchange(dpmsEnabledHere_, false)) DPMSDisable(display);
  }
  XFlush(display);
  return std::nullopt;
}

std::optional<std::string> ScreenPower::Switch(const QWidget* window, bool on) {
  std::optional<std::string> x11Why;
  if (QGuiApplication::platformName() == "xcb") {
    x11Why = SwitchX11(on);
    // Xwayland has no DPMS; its compositor may switch the output.
    if (!x11Why || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return x11Why;
  }
  const QScreen* screen = window != nullptr ? window->screen() : nullptr;
  std::optional<std::string> why =
      SwitchWaylandOutputPower(screen != nullptr ? screen->name().toStdString() : "", on);
  if (why && QGuiApplication::platformName() != "xcb" &&
      QGuiApplication::platformName() != "wayland") {
    return "this display cannot be switched off (Qt platform " +
           QGuiApplication::platformName().toStdString() + ")";
  }
  if (why && x11Why) return *x11Why + "; " + *why;
  return why;
}

}  // namespace ledboard
