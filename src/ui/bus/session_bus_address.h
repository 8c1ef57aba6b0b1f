#pragma once

#include <QByteArray>

namespace ledboard {

// The session bus's address: DBUS_SESSION_BUS_ADDRESS, or where that is not set the D-Bus
// library's own choice, $XDG_RUNTIME_DIR/bus, when it exists. Empty when there is no session
// bus: connecting then would make the library start one (X11 autolaunch), which would outlive
// the program.
QByteArray SessionBusAddress();

// Makes every later connection to the session bus fail at once, and none start a bus.
void LeaveOutTheSessionBus();

}  // namespace ledboard
