#pragma once

#include <QRect>

#include "e2e/board_session.h"

namespace ledboard::testing {

// A private X server (Xvfb) for the board, driven by real mouse and key events (xdotool) and
// watched through real screenshots.
class XSession : public BoardSession {
 public:
  // An X server with one screen of the given size.
  // The default is the screen the board was made for, where its panel is drawn at its own
  // size with the corner at (8, 0).
  explicit XSession(int screenWidth = 1024, int screenHeight = 768);
  ~XSession() override;

  // The X display (":312").
  const QString& XDisplay() const { return display_; }
  // Runs a window manager (openbox) on the display; true once it manages it.
  bool StartWindowManager();
  QImage Screen() override;
  void Key(const QString& key) override;
  qint64 ServerPid() const override { return xvfb_ ? xvfb_->processId() : 0; }
  void Click(int button, int x = 300, int y = 300);
  // The X server's screen saver starts after this many idle seconds (xset s).
  bool SetScreenSaverSeconds(int seconds);
  // Whether the X screen saver blanks the screen now.
  bool ScreenSaverOn();
  // The geometry of the first visible window whose title matches; empty when there is none.
  QRect WindowGeometry(const QString& titleRegex);

 protected:
  bool WindowShown(const QString& titleRegex) override;
  void AddDisplay(QProcessEnvironment& env) const override;
  QString DisplayName() const override { return display_; }

 private:
  bool RunX(const QString& program, const QStringList& args, QByteArray* out = nullptr) {
    return Run(program, args, {{"DISPLAY", display_}}, out);
  }
  QString display_;
  std::unique_ptr<QProcess> xvfb_;
  std::unique_ptr<QProcess> windowManager_;
};

}  // namespace ledboard::testing
