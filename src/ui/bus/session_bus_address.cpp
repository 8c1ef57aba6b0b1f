/*
 * Both functions work on the process environment alone, so after LeaveOutTheSessionBus a lookup
 * returns "disabled:", which is not empty.
 */
#include "bus/session_bus_address.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace ledboard {

QByteArray SessionBusAddress() {
  const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  // A variable set but empty counts as unset and falls through to the runtime directory.
  if (!address.isEmpty()) return address;
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty() || !QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus"))) return {};
  return "unix:path=" + runtime + "/bus";
}

// An address of no known kind.
void LeaveOutTheSessionBus() { qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:"); }

}  // namespace ledboard
