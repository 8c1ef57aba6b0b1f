#include "e2e/mutter_session.h"

#include <QImage>

namespace ledboard::testing {

MutterSession::MutterSession() {
  if (!started()) return;
  // mutter wants a session bus of its own; its output has the size of the other sessions'.
  StartCompositor({"dbus-run-session", "--", "mutter", "--nested", "--wayland", "--no-x11",
                   "--wayland-display=wayland-mutter"},
                  "wayland-mutter", {{"MUTTER_DEBUG_DUMMY_MODE_SPECS", "1024x768"}}, [this] {
                    // Its window on the X server (named in _NET_WM_NAME only).
                    QByteArray out;
                    return Run("xwininfo", {"-root", "-tree"}, {{"DISPLAY", XDisplay()}}, &out) &&
                           out.contains("\"mutter\"");
                  });
}

QRect MutterSession::AreaOf(QRgb colour) {
  const QImage screen = Screen().convertToFormat(QImage::Format_RGB32);
  QRect area;
  for (int y = 0; y < screen.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) {
      if ((line[x] & 0xffffff) == (colour & 0xffffff)) area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

}  // namespace ledboard::testing
