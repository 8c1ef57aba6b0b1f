#pragma once

#include <pwd.h>

#include <QString>
#include <QStringList>
#include <optional>

namespace ledboard::testing {

// A Wayland compositor refuses to run as root (sway) or should not (weston): under root the
// tests run it as an unprivileged user made for them, and reach it through its socket's path.
class CompositorUser {
 public:
  // Nobody to change to when the tests do not run as root; the user, made on first use, when
  // they do; a failure (in *why) when it cannot be made.
  static std::optional<CompositorUser> ForThisRun(QString* why);

  // A folder of the compositor's own (its XDG_RUNTIME_DIR), made under the temporary folder;
  // empty when it cannot be made.
  QString MakeRuntimeDir() const;
  // Gives a file the tests wrote to the compositor.
  void Hand(const QString& path) const;
  // The command that runs program as the compositor's user (setpriv runs it in its own place,
  // so ending that process ends the program).
  QStringList Command(const QStringList& program) const;

 private:
  std::optional<passwd> user_;
};

}  // namespace ledboard::testing
