#include "window/screen_keeper.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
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
constexpr int kCallTimeoutMs = 3000;

Display* XDisplay() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

QDBusMessage ScreenSaverCall(const char* method) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, method);
  // A desktop without the service is not made to start one.
  call.setAutoStartService(false);
  return call;
}

}  // namespace

ScreenKeeper::ScreenKeeper() : bus_(QDBusConnection::sessionBus()) {
  if (bus_.isConnected()) {
    auto* watcher = new QDBusServiceWatcher(kService, bus_,
                                            QDBusServiceWatcher::WatchForOwnerChange, &context_);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, &context_,
                     [this](const QString&, const QString&, const QString& owner) {
                       ++ownerGeneration_;
                       asking_ = false;
                       cookie_.reset();  // the one that gave it is gone
                       if (!owner.isEmpty()) AskForHold();
                     });
    AskForHold();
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

void ScreenKeeper::AskForHold() {
  if (asking_ || cookie_) return;
  asking_ = true;
  QDBusMessage call = ScreenSaverCall("Inhibit");
  call << QGuiApplication::applicationName() << QString("showing messages");
  auto* reply = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallTimeoutMs), &context_);
  const uint64_t generation = ownerGeneration_;
  QObject::connect(reply, &QDBusPendingCallWatcher::finished, &context_,
                   [this, generation](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     const QDBusPendingReply<uint32_t> answer = *finished;
                     if (generation != ownerGeneration_) {
                       // Held by an owner since gone, or one that took the name meanwhile
                       // and has been asked again: let go of this one.
                       if (answer.isValid()) {
                         QDBusMessage release = ScreenSaverCall("UnInhibit");
                         release << answer.value();
                         bus_.send(release);
                       }
                       return;
                     }
                     asking_ = false;
                     if (answer.isValid()) {
                       cookie_ = answer.value();
                     } else if (answer.error().type() != QDBusError::ServiceUnknown) {
                       std::fprintf(stderr,
                                    "ledboard: the desktop's screen saver would not hold off: %s\n",
                                    qPrintable(answer.error().message()));
                     }
                   });
}

void ScreenKeeper::Release() {
  if (!cookie_) return;
  QDBusMessage release = ScreenSaverCall("UnInhibit");
  release << *cookie_;
  // Sent, not waited for: the service drops a departed caller's holds anyway.
  bus_.send(release);
  cookie_.reset();
}

ScreenKeeper::~ScreenKeeper() {
  Release();
  if (xSuspended_) {
    if (Display* display = XDisplay()) {
      XScreenSaverSuspend(display, False);
      XFlush(display);
    }
  }
}

}  // namespace ledboard
