#include "window/board_widget.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "board/board.h"
#include "qt/qt_window_services.h"
#include "render/panel_image.h"
#include "window/app_icon.h"
#include "window/application_name.h"

namespace ledboard {

void PaintBoard(const Board& board, QPainter& painter, QImage* backing, const QRect& area,
                bool erase, std::unique_ptr<PanelImage>& own) {
  const PanelOrigin r = kPanelOrigin;
  const QRect panel(r.x, r.y, kPanelWidthPx, kPanelHeightPx);
  const Rgb back = board.BackgroundColor();
  const QColor brush(back.red, back.green, back.blue);
  if (erase || !panel.contains(area)) {
    QRegion outside = QRegion(area).subtracted(panel);
    for (const QRect& rect : outside) painter.fillRect(rect, brush);
  }
  const uint32_t gap =
      0xFF000000u | uint32_t{back.red} << 16 | uint32_t{back.green} << 8 | back.blue;
  // Straight into the window's backing image when it is a plain 32-bit one; otherwise into an
  // image of our own, shown with one blit.
  if (backing != nullptr && backing->devicePixelRatio() == 1.0 &&
      (backing->format() == QImage::Format_RGB32 ||
       backing->format() == QImage::Format_ARGB32_Premultiplied) &&
      QRect(QPoint(0, 0), backing->size()).contains(panel)) {
    painter.end();
    auto* pixels = reinterpret_cast<uint32_t*>(backing->scanLine(r.y)) + r.x;
    PanelImage image(pixels, static_cast<int>(backing->bytesPerLine() / 4), r.x, r.y);
    image.SetGapColor(gap);
    board.Paint(image, r);
    return;
  }
  if (!own || own->OriginX() != r.x || own->OriginY() != r.y) {
    own = std::make_unique<PanelImage>(r.x, r.y);
  }
  own->SetGapColor(gap);
  board.Paint(*own, r);
  painter.drawImage(panel.topLeft(),
                    QImage(reinterpret_cast<const uchar*>(own->Data()), kPanelWidthPx,
                           kPanelHeightPx, own->Stride() * 4, QImage::Format_RGB32));
}

BoardWidget::BoardWidget(Board& board, QtWindowServices& window) : board_(board), window_(window) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setWindowIcon(AppIcon());
  setWindowTitle(ApplicationName());
  setFocusPolicy(Qt::StrongFocus);
}

void BoardWidget::ShowOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) setGeometry(screen->geometry());
  showFullScreen();
  raise();
  activateWindow();
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A top-level raster window paints into its backing store's image at its own coordinates.
  QImage* backing = nullptr;
  if (QBackingStore* store = backingStore(); store != nullptr && isWindow()) {
    QPaintDevice* device = store->paintDevice();
    if (device != nullptr && device->devType() == QInternal::Image)
      backing = static_cast<QImage*>(device);
  }
  PaintBoard(board_, painter, backing, event->rect(), window_.TakeEraseRequest(), image_);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    board_.OnLeftClick();
  } else if (event->button() == Qt::RightButton) {
    board_.OnRightClick();
  }
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      board_.OnOkOrCancel();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void BoardWidget::closeEvent(QCloseEvent* event) {
  // The board closes only through its exit question; the question ends the run itself.
  event->ignore();
  if (asking_) return;  // a second close request while the question is open
  asking_ = true;
  board_.OnCloseRequest();
  asking_ = false;
}

}  // namespace ledboard
