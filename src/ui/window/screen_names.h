#pragma once

#include <QScreen>
#include <QString>
#include <QStringList>

namespace ledboard {

// The names the board's screens go by for the user: Qt's (the RandR output on X11, the
// compositor's output on Wayland), except for an X client of Xwayland, whose screens Qt calls
// XWAYLAND0…: there the compositor's name of the output at the same place is taken, so that
// --screen HDMI-A-1 means the same output natively and through Xwayland.
//
// Threads: the GUI thread.
class ScreenNames {
 public:
  // Looks at the outputs now (a Wayland connection of its own, under Xwayland).
  ScreenNames();
  QString NameOf(const QScreen* screen) const;
  // The screen of that name, by either name; nothing when none has it.
  QScreen* Find(const QString& name) const;
  // Every screen, "HDMI-A-1" or, under Xwayland, "HDMI-A-1 (XWAYLAND0)".
  QStringList All() const;

 private:
  struct Place {
    QString name;
    QPoint at;
  };
  QList<Place> compositor_;
};

}  // namespace ledboard
