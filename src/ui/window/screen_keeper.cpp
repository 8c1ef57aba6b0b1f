#include "window/screen_keeper.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QGuiApplication>
#include <cstdio>

// After Qt's headers: Xlib's macros (None, Bool, Status) would clash with them.
// clang-format off
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
// clang-format on

namespace ledboard {
namespace {

constexpr char kService[] = "org.freedesktop.ScreenSaver";
constexpr char kPath[] = "/org/freedesktop/ScreenSaver";

Display* XDisplay() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

ScreenKeeper::ScreenKeeper() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected() && bus.interface() != nullptr &&
      bus.interface()->isServiceRegistered(kService)) {
    QDBusInterface saver(kService, kPath, kService, bus);
    const QDBusReply<uint32_t> reply =
        saver.call("Inhibit", QGuiApplication::applicationName(), "showing messages");
    if (reply.isValid()) {
      cookie_ = reply.value();
    } else {
      std::fprintf(stderr, "ledboard: the desktop's screen saver would not hold off: %s\n",
                   qPrintable(reply.error().message()));
    }
  }
  if (Display* display = XDisplay()) {
    int event = 0;
    int error = 0;
    if (XScreenSaverQueryExtension(display, &event, &error)) {
      XScreenSaverSuspend(display, True);
      XFlush(display);
      xSuspended_ = true;
    }
  }
}

ScreenKeeper::~ScreenKeeper() {
  if (cookie_) {
    QDBusInterface saver(kService, kPath, kService, QDBusConnection::sessionBus());
    saver.call("UnInhibit", *cookie_);
  }
  if (xSuspended_) {
    if (Display* display = XDisplay()) {
      XScreenSaverSuspend(display, False);
      XFlush(display);
    }
  }
}

}  // namespace ledboard
