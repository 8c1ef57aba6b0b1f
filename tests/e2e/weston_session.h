#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

#include "e2e/x_session.h"

namespace ledboard::testing {

// weston with its desktop shell, in a window of a private X server (its X11 back end gives it
// the X server's keyboard and pointer, a seat that its headless one lacks), and the board as
// its native Wayland client. Keys and screenshots go through the X server; what weston shows
// comes from its scene graph (weston-debug).
class WestonSession : public XSession {
 public:
  WestonSession();
  ~WestonSession() override;

  // A window of weston's scene, from the top of its stacking down.
  struct View {
    QString title;
    unsigned layer = 0;  // the layer's position: weston's full-screen layer is 0xb0000000
    QRect rect;
  };
  std::vector<View> Views();
  qint64 ServerPid() const override { return weston_ ? weston_->processId() : 0; }

  static constexpr unsigned kFullScreenLayer = 0xb0000000;

 protected:
  bool WindowShown(const QString& titleRegex) override;
  void AddDisplay(QProcessEnvironment& env) const override;
  QString DisplayName() const override { return waylandSocket_ + " (weston)"; }

 private:
  bool Start();
  QString runtimeDir_;  // the compositor's, owned by its user
  QString waylandSocket_;
  std::unique_ptr<QProcess> weston_;
};

}  // namespace ledboard::testing
