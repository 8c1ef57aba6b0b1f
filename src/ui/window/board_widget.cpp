#include "window/board_widget.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "board/board.h"
#include "qt/qt_window_services.h"
#include "render/panel_image.h"
#include "window/app_icon.h"
#include "window/application_name.h"

namespace ledboard {

namespace {

QRect LogicalRect(const PanelLayout& layout, qreal dpr) {
  return QRectF(layout.x / dpr, layout.y / dpr, layout.Width() / dpr, layout.Height() / dpr)
      .toAlignedRect();
}

// Column c of the panel with the gap right of it, in the window's coordinates.
QRect ColumnRect(const PanelLayout& layout, qreal dpr, int c) {
  return QRectF((layout.x + layout.pitch * c) / dpr, layout.y / dpr, layout.pitch / dpr,
                layout.Height() / dpr)
      .toAlignedRect();
}

}  // namespace

void PaintBoard(const Board& board, QPaintDevice& device, QImage* backing, const QRect& area,
                bool erase, std::unique_ptr<PanelImage>& own, const PanelLayout& layout, qreal dpr,
                const PanelPicture& picture, const PanelPart* part) {
  // A painter only where one is needed: a step that changes a few dots draws them itself.
  std::optional<QPainter> painter;
  auto paint = [&]() -> QPainter& {
    if (!painter) painter.emplace(&device);
    return *painter;
  };
  const QRect panel = LogicalRect(layout, dpr);
  const Rgb back = board.BackgroundColor();
  const QColor brush(back.red, back.green, back.blue);
  if (erase || !panel.contains(area)) {
    QRegion outside = QRegion(area).subtracted(panel);
    for (const QRect& rect : outside) paint().fillRect(rect, brush);
  }
  const uint32_t gap = OpaquePixel(back);
  const QRect devicePanel(layout.x, layout.y, layout.Width(), layout.Height());
  // Straight into the window's backing image when it is a plain 32-bit one of the window's
  // resolution; otherwise into an image of our own, shown with one blit.
  if (backing != nullptr && backing->devicePixelRatio() == dpr &&
      (backing->format() == QImage::Format_RGB32 ||
       backing->format() == QImage::Format_ARGB32_Premultiplied) &&
      QRect(QPoint(0, 0), backing->size()).contains(devicePanel)) {
    if (painter) painter->end();
    auto* pixels = reinterpret_cast<uint32_t*>(backing->scanLine(layout.y)) + layout.x;
    PanelImage image(pixels, static_cast<int>(backing->bytesPerLine() / 4), layout);
    image.SetGapColor(gap);
    board.Paint(image, layout, picture, part);
    return;
  }
  // Our own image is drawn whole and shown through the painter's clip.
  if (!own || !(own->Layout() == layout)) own = std::make_unique<PanelImage>(layout);
  own->SetGapColor(gap);
  board.Paint(*own, layout, picture, nullptr);
  QImage image(reinterpret_cast<const uchar*>(own->Data()), own->Width(), own->Height(),
               own->Stride() * 4, QImage::Format_RGB32);
  image.setDevicePixelRatio(dpr);
  paint().drawImage(QPointF(layout.x / dpr, layout.y / dpr), image);
}

BoardWidget::BoardWidget(Board& board, QtWindowServices& window, std::optional<double> scale)
    : board_(board), window_(window), scale_(scale) {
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

PanelLayout BoardWidget::Layout() const {
  const qreal dpr = devicePixelRatioF();
  if (scale_) {
    const double scale = *scale_ * dpr;
    return ScaledLayout(scale, static_cast<int>(std::lround(kActualSizeLayout.x * scale)), 0);
  }
  return FitLayout(static_cast<int>(std::lround(width() * dpr)),
                   static_cast<int>(std::lround(height() * dpr)));
}

QRect BoardWidget::PanelRect() const { return LogicalRect(Layout(), devicePixelRatioF()); }

QRegion BoardWidget::ChangedArea() const {
  const PanelLayout layout = Layout();
  const qreal dpr = devicePixelRatioF();
  const QRect whole = LogicalRect(layout, dpr);
  const PanelPicture now = board_.Columns().Picture();
  const auto upper = board_.Strips().UpperImages(layout.dotWidth, layout.cellHeight);
  const auto lower = board_.Strips().LowerImages(layout.dotWidth, layout.cellHeight);
  if (!ShownMatches(layout, now.phase, upper, lower)) return whole;
  QRegion changed;
  for (int c = 0; c < kPanelColumns; ++c) {
    if (now.upper[c] == shown_.picture.upper[c] && now.lower[c] == shown_.picture.lower[c]) {
      continue;
    }
    changed += ColumnRect(layout, dpr, c);
  }
  return changed;
}

bool BoardWidget::ShownMatches(const PanelLayout& layout, DisplayPhase phase,
                               const std::shared_ptr<const StripImages>& upper,
                               const std::shared_ptr<const StripImages>& lower) const {
  auto same = [](const std::shared_ptr<const StripImages>& a,
                 const std::shared_ptr<const StripImages>& b) {
    return a == b || (a && b && *a == *b);
  };
  return shown_.valid && shown_.layout == layout && shown_.picture.phase == phase &&
         same(shown_.upper, upper) && same(shown_.lower, lower) &&
         shown_.background == board_.BackgroundColor();
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  // A top-level raster window paints into its backing store's image at its own coordinates.
  QImage* backing = nullptr;
  if (QBackingStore* store = backingStore(); store != nullptr && isWindow()) {
    QPaintDevice* device = store->paintDevice();
    if (device != nullptr && device->devType() == QInternal::Image)
      backing = static_cast<QImage*>(device);
  }
  const PanelLayout layout = Layout();
  const qreal dpr = devicePixelRatioF();
  const PanelPicture now = board_.Columns().Picture();
  const auto upper = board_.Strips().UpperImages(layout.dotWidth, layout.cellHeight);
  const auto lower = board_.Strips().LowerImages(layout.dotWidth, layout.cellHeight);
  // Only the columns this paint reaches the screen with are drawn: the window's image keeps
  // what the screen shows of the others. Of those drawn, a picture continuing the one shown
  // needs only the dot images that changed.
  const QRegion& region = event->region();
  const bool continues = ShownMatches(layout, now.phase, upper, lower);
  PanelPart part;
  for (int c = 0; c < kPanelColumns; ++c) {
    if (region.contains(ColumnRect(layout, dpr, c))) part.columns.set(c);
  }
  if (continues) part.shown = &shown_.picture;
  PaintBoard(board_, *this, backing, event->rect(), window_.TakeEraseRequest(), image_, layout, dpr,
             now, &part);
  if (!continues) {
    // A new picture is shown once the whole of it has been.
    shown_ = Shown{part.columns.all(), now, layout, upper, lower, board_.BackgroundColor()};
    return;
  }
  for (int c = 0; c < kPanelColumns; ++c) {
    if (part.columns[c]) {
      shown_.picture.upper[c] = now.upper[c];
      shown_.picture.lower[c] = now.lower[c];
    }
  }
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
