/*
 * Shows the board as a frameless full-screen window and passes Qt's events on to the
 * DisplayDialog, which decides what they mean. A paint event goes through PaintBoard, which lays
 * down the background colour before the dialog draws over it.
 */
#include "app/board_widget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "app/app_icon.h"
#include "app/display_dialog.h"
#include "platform/qt_window_services.h"
#include "render/qt_paint_target.h"

namespace ledboard {
namespace {

// 48 columns of 20 pixels and the 47 one-pixel gaps between them: 960 + 47 = 1007. The gap loop in
// PaintBoard relies on this, its last gap lying at 21 * 46 + 20 = 986.
constexpr int kPanelWidth = 1007;
constexpr int kPanelHeight = 768;

}  // namespace

void PaintBoard(DisplayDialog& dialog, QPainter& painter, const QRect& area, bool erase) {
  const PanelRect& r = dialog.State().panelRect;
  const QRect panel(r.left, r.top, kPanelWidth, kPanelHeight);
  const Rgb back = dialog.OnCtlColor();
  const QColor brush(back.red, back.green, back.blue);
  // A repaint wholly inside the panel skips this fill unless an erase is asked for. The panel
  // itself is cut out, so it is not filled with background first and does not flicker.
  if (erase || !panel.contains(area)) {
    QRegion outside = QRegion(area).subtracted(panel);
    for (const QRect& rect : outside) painter.fillRect(rect, brush);
  }
  // The one-pixel gaps between dot columns show the window background.
  for (int i = 0; i < 47; ++i) painter.fillRect(panel.left() + 21 * i + 20, panel.top(), 1, kPanelHeight, brush);
  QtPaintTarget target(painter);
  dialog.OnPaint(target);
}

BoardWidget::BoardWidget(DisplayDialog& dialog, QtWindowServices& window)
    : dialog_(dialog), window_(window) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // Qt clears nothing before a paint event, so PaintBoard and the dialog must cover the whole area
  // between them.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setWindowIcon(AppIcon());
  setWindowTitle("ledboard");
  setFocusPolicy(Qt::StrongFocus);
}

void BoardWidget::ShowOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Set before showFullScreen, which without a window manager may leave the window at its default
  // size.
  if (screen != nullptr) setGeometry(screen->geometry());
  showFullScreen();
  raise();
  activateWindow();
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PaintBoard(dialog_, painter, event->rect(), window_.TakeEraseRequest());
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dialog_.OnLButtonDown();
  } else if (event->button() == Qt::RightButton) {
    dialog_.OnRButtonDown();
  }
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      dialog_.OnCommand(kIdOk);
      break;
    case Qt::Key_Escape:
      dialog_.OnCommand(kIdCancel);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void BoardWidget::closeEvent(QCloseEvent* event) {
  // The board closes only through its exit question; the question ends the run itself.
  event->ignore();
  if (asking_) return;  // a second close request while the question is open
  // Set for the whole of OnClose, so a close event delivered from within that call returns above
  // and does not ask twice.
  asking_ = true;
  dialog_.OnClose();
  asking_ = false;
}

}  // namespace ledboard
