#pragma once

#include <QWidget>

namespace ledboard {

class DisplayDialog;
class QtWindowServices;

// The full-screen window of the board: it paints the panel and hands mouse, key and close
// events to the board's handlers.
class BoardWidget : public QWidget {
 public:
  BoardWidget(DisplayDialog& dialog, QtWindowServices& window);

  // Covers the whole screen, with or without a window manager.
  void ShowOnScreen();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  DisplayDialog& dialog_;
  QtWindowServices& window_;
  bool asking_ = false;
};

// Paints the whole board (background, gaps and dots) the way the window shows it.
void PaintBoard(DisplayDialog& dialog, QPainter& painter, const QRect& area, bool erase);

}  // namespace ledboard
