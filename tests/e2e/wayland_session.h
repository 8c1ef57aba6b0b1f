#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include <QString>
#include <memory>

#include "e2e/board_session.h"

namespace ledboard::testing {

// A private headless Wayland compositor (sway, with Xwayland beside it) for the board: the
// board runs as a native Wayland client or as an X client of Xwayland; keys come from wtype,
// screenshots from grim, output changes from swaymsg. sway refuses to run as root, so under
// root the compositor runs as an unprivileged user made for the tests, and the clients reach it
// through its socket's path (Xwayland lets root in once that user has said so with xhost).
class WaylandSession : public BoardSession {
 public:
  enum class Client { kWayland, kXwayland };
  WaylandSession(Client client, int outputWidth = 1024, int outputHeight = 768);
  ~WaylandSession() override;

  // The output that Screen and the shots read (the first one at first).
  void SetScreenOutput(const QString& output) { screenOutput_ = output; }
  QImage Screen() override;
  // The compositor (setpriv runs sway in its own place under root).
  qint64 ServerPid() const override { return sway_ ? sway_->processId() : 0; }
  // One output by name.
  QImage OutputScreen(const QString& output);
  void Key(const QString& key) override;
  // A sway command ("output HEADLESS-1 mode 1280x1024"); whether sway took it.
  bool Sway(const QString& command);
  // What sway says of its windows (swaymsg -t get_tree) and of its outputs (get_outputs).
  QJsonObject Tree();
  QJsonArray Outputs();
  // The window of that title in the tree (its "fullscreen_mode", "inhibit_idle", …), or an
  // empty object.
  QJsonObject Window(const QString& title);
  // The compositor's socket, for an X client that is to reach it too (as in a desktop session).
  const QString& WaylandSocket() const { return waylandSocket_; }
  // Gives the keyboard to the window of that title, as a click on it does (the compositor has
  // no pointer here).
  bool Focus(const QString& title);

 protected:
  bool WindowShown(const QString& titleRegex) override;
  void AddDisplay(QProcessEnvironment& env) const override;
  QString DisplayName() const override;

 private:
  bool Start(int outputWidth, int outputHeight);
  bool HoldKeyboard();
  bool RunClient(const QString& program, const QStringList& args, QByteArray* out = nullptr);
  Client client_;
  QString runtimeDir_;  // the compositor's, owned by its user
  QString waylandSocket_;
  QString swaySocket_;
  QString xDisplay_;
  QString screenOutput_ = "HEADLESS-1";
  std::unique_ptr<QProcess> sway_;
  // A virtual keyboard held for the whole session: the compositor has no keyboard of its own,
  // and a client that learns of one only as a key comes would miss that key.
  std::unique_ptr<QProcess> keyboard_;
};

}  // namespace ledboard::testing
