#pragma once

#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "panel/panel_geometry.h"
#include "window/panel_frame.h"

namespace ledboard {

class Board;
class QtWindowServices;

// The full-screen window of the board: it shows the panel, drawn dot by dot, and hands
// mouse, key and close events to the board.
class BoardWidget : public QWidget {
 public:
  // scale: a fixed scale of the panel (1 its own size); none to fit the window.
  BoardWidget(Board& board, QtWindowServices& window, std::optional<double> scale = {});

  // Covers the whole of a screen (the primary one when none is given), with or without a window
  // manager, and follows it: a new size, rotation or scale re-fits the panel, and when the
  // screen goes away the board moves to the primary one. The screen named wanted (the one it
  // belongs on) takes the board back whenever it comes (a TV switched off and on drops off
  // HDMI and comes back).
  void ShowOnScreen(QScreen* screen = nullptr, const QString& wanted = {});
  // Runs fn once, from the event loop, when the window is painted and has the keyboard: a
  // compositor gives the keyboard to a full-screen window as it takes the screen, so a dialog
  // opened before then would lose it. After two seconds it runs anyway, for a window server
  // that never says so.
  void WhenShown(std::function<void()> fn);
  // Where the panel lies, in device pixels, and in the window's own coordinates.
  PanelLayout Layout() const;
  QRect PanelRect() const;
  // Takes the board's picture of the panel for the window (GUI thread) and returns the
  // part of the window that changed with it: of each column the rows of the dots that
  // changed, or the whole panel after a change of phase, colours or size.
  QRegion Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Board& board_;
  QtWindowServices& window_;
  std::optional<double> scale_;
  bool asking_ = false;
  PanelFrame frame_;
  QPointer<QScreen> screen_;  // the screen the board fills
  QString wanted_;            // the name of the screen it belongs on
  std::function<void()> whenShown_;
  bool painted_ = false;
  // Runs while the board, out of full screen on one output to take it on another, waits for
  // the compositor's answer (cut short when it comes); at its end the board fills its screen.
  QTimer moveWait_;
  void RunWhenShown();
  void RunWhenShownIfReady();
  void FillScreen();
};

}  // namespace ledboard
