/*
 * Matches Qt's screens to the compositor's outputs by their top-left corner, to give them the
 * compositor's names. The constructor fills the list of places once; the lookups compare it with
 * each screen's present geometry and fall back to Qt's name where no place fits.
 */
#include "window/screen_names.h"

#include <QGuiApplication>

#include "wayland_outputs.h"

namespace ledboard {

ScreenNames::ScreenNames() {
  if (QGuiApplication::platformName() != "xcb" || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return;
  }
  for (const WaylandOutputPlace& o : ListWaylandOutputs()) {
    // An output without a name is left out, so that NameOf falls back to Qt's name instead of
    // returning an empty one.
    if (!o.name.empty()) compositor_.append({QString::fromStdString(o.name), QPoint(o.x, o.y)});
  }
}

QString ScreenNames::NameOf(const QScreen* screen) const {
  if (screen == nullptr) return {};
  for (const Place& p : compositor_) {
    if (p.at == screen->geometry().topLeft()) return p.name;
  }
  return screen->name();
}

QScreen* ScreenNames::Find(const QString& name) const {
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->name() == name || NameOf(s) == name) return s;
  }
  return nullptr;
}

QStringList ScreenNames::All() const {
  QStringList names;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QString name = NameOf(s);
    names << (name == s->name() ? name : name + " (" + s->name() + ")");
  }
  return names;
}

}  // namespace ledboard
