#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "e2e/x_session.h"

namespace ledboard::testing {

// A desktop's Wayland compositor (weston, mutter) in a window of a private X server, with the
// board as its native Wayland client. Nested, the compositor takes the X server's keyboard and
// pointer as its seat (a headless one has none, so a dialog is never given the keyboard), and
// what it shows is the X server's screen: keys and screenshots go through the X server.
class NestedCompositorSession : public XSession {
 public:
  ~NestedCompositorSession() override;
  qint64 ServerPid() const override { return compositor_ ? compositor_->processId() : 0; }

 protected:
  // Runs command (the compositor, made to offer the socket named socketName in its runtime
  // folder) as the compositor's user until ready() holds.
  bool StartCompositor(const QStringList& command, const QString& socketName,
                       const std::map<QString, QString>& env, const std::function<bool()>& ready);
  void AddDisplay(QProcessEnvironment& env) const override;
  QString DisplayName() const override { return waylandSocket_ + " (nested)"; }
  const QString& WaylandSocket() const { return waylandSocket_; }

 private:
  QString runtimeDir_;  // the compositor's, owned by its user
  QString waylandSocket_;
  std::unique_ptr<QProcess> compositor_;
};

}  // namespace ledboard::testing
