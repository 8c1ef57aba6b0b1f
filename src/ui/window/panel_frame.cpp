#include "window/panel_frame.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "board/board.h"
#include "panel/column_buffer.h"
#include "render/dot_strips.h"
#include "render/panel_painter.h"
#include "render/pixel_canvas.h"

namespace ledboard {

namespace {

// A rectangle of device pixels as the window's logical coordinates cover it.
QRect ToLogical(const QRect& device, qreal dpr) {
  return QRectF(device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr)
      .toAlignedRect();
}

// Every device pixel a logical rectangle touches.
QRect ToDevice(const QRect& logical, qreal dpr) {
  return QRectF(logical.x() * dpr, logical.y() * dpr, logical.width() * dpr, logical.height() * dpr)
      .toAlignedRect();
}

QRect DevicePanel(const PanelLayout& layout) {
  return QRect(layout.x, layout.y, layout.Width(), layout.Height());
}

// Unchanged dots between two changed ones of a column that one rectangle still spans.
constexpr int kJoinedGap = 2;

// The dots of column c that differ between two pictures, bit 31 the top one.
uint32_t ChangedDots(const PanelPicture& a, const PanelPicture& b, int c) {
  return (static_cast<uint32_t>(a.upper[c] ^ b.upper[c]) << 16) |
         static_cast<uint32_t>(a.lower[c] ^ b.lower[c]);
}

}  // namespace

QRect PanelInWindow(const PanelLayout& layout, qreal dpr) {
  return ToLogical(DevicePanel(layout), dpr);
}

bool PanelFrame::Holds(const PanelLayout& layout, Rgb background) const {
  return upper_ != nullptr && lower_ != nullptr && layout_ == layout && background_ == background;
}

bool PanelFrame::Continues(const PanelLayout& layout, DisplayPhase phase,
                           const std::shared_ptr<const StripImages>& upper,
                           const std::shared_ptr<const StripImages>& lower, Rgb background) const {
  auto same = [](const std::shared_ptr<const StripImages>& a,
                 const std::shared_ptr<const StripImages>& b) {
    return a == b || (a && b && *a == *b);
  };
  return Holds(layout, background) && picture_.phase == phase && same(upper_, upper) &&
         same(lower_, lower);
}

QRegion PanelFrame::Update(const Board& board, const PanelLayout& layout, qreal dpr,
                           const QRect& window) {
  return Update(board, board.Columns().Picture(), layout, dpr, window);
}

QRegion PanelFrame::Update(const Board& board, const PanelPicture& now, const PanelLayout& layout,
                           qreal dpr, const QRect& window) {
  const Rgb background = board.BackgroundColor();
  const auto upper = board.Strips().UpperImages(layout.dotWidth, layout.cellHeight);
  const auto lower = board.Strips().LowerImages(layout.dotWidth, layout.cellHeight);
  if (!upper || !lower) return {};
  if (!Continues(layout, now.phase, upper, lower, background)) {
    const bool everything = !Holds(layout, background);
    picture_ = now;
    layout_ = layout;
    upper_ = upper;
    lower_ = lower;
    background_ = background;
    return everything ? QRegion(window) : QRegion(PanelInWindow(layout, dpr));
  }
  // Of a picture that continues the one held, only the runs that the changed dots make in each
  // column are reported: the other dots look as they did.
  std::vector<QRegion> columns;
  std::vector<QRect> runs;
  for (int c = 0; c < kPanelColumns; ++c) {
    const uint32_t dots = ChangedDots(now, picture_, c);
    if (dots == 0) continue;
    // Each run of changed dots is one rectangle; runs a dot or two apart are taken together,
    // fewer and larger pieces being cheaper to flush than many small ones.
    runs.clear();
    for (uint32_t rest = dots; rest != 0;) {
      const int top = std::countl_zero(rest);
      int bottom = top;
      while (bottom < 31) {
        const uint32_t next = rest << (bottom + 1);
        if (next == 0 || std::countl_zero(next) > kJoinedGap) break;
        bottom += 1 + std::countl_zero(next);
      }
      rest = bottom >= 31 ? 0 : rest & (~0u >> (bottom + 1));
      // With the gap right of it, so that runs of neighbouring columns in the same rows make
      // one rectangle; the last column's ends at the panel's edge.
      const int width = c + 1 < kPanelColumns ? layout.pitch : layout.dotWidth;
      runs.push_back(
          ToLogical(QRect(layout.x + layout.pitch * c, layout.y + layout.cellHeight * top, width,
                          layout.cellHeight * (bottom - top + 1)),
                    dpr));
    }
    // A column's runs lie one under another, apart: a region as they stand.
    QRegion column;
    column.setRects(runs.data(), static_cast<int>(runs.size()));
    columns.push_back(std::move(column));
  }
  if (columns.empty()) return {};
  picture_ = now;
  // United in pairs: one union after another costs as the square of the pieces.
  for (std::size_t step = 1; step < columns.size(); step *= 2) {
    for (std::size_t i = 0; i + step < columns.size(); i += 2 * step) {
      columns[i] += columns[i + step];
    }
  }
  return columns.front();
}

void PanelFrame::Paint(QPaintDevice& device, const QRegion& region, qreal dpr) const {
  if (upper_ == nullptr || lower_ == nullptr) return;
  const QRect panel = DevicePanel(layout_);
  const QColor back(background_.red, background_.green, background_.blue);
  // The dots whose columns a rectangle of device pixels (inside the panel) crosses, each pixel
  // of it drawn once.
  auto draw = [&](PixelCanvas& canvas, const QRect& inside) {
    canvas.SetGapColor(OpaquePixel(background_));
    canvas.Clip(inside.x(), inside.y(), inside.width(), inside.height());
    PanelPart part;
    const int first = (inside.left() - layout_.x) / layout_.pitch;
    const int last = std::min((inside.right() - layout_.x) / layout_.pitch, kPanelColumns - 1);
    for (int c = first; c <= last; ++c) part.columns.set(static_cast<std::size_t>(c));
    PaintPanel(picture_, *upper_, *lower_, layout_, canvas, &part);
  };
  // Straight into the device's pixels when it is a plain 32-bit image; through a painter in
  // device pixels otherwise. Either way the dots at their size, never a scaled draw.
  QImage* pixels = nullptr;
  if (device.devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(&device);
    if (image->format() == QImage::Format_RGB32 ||
        image->format() == QImage::Format_ARGB32_Premultiplied) {
      pixels = image;
    }
  }
  std::optional<QPainter> painter;
  auto paint = [&]() -> QPainter& {
    if (!painter) {
      painter.emplace(&device);
      painter->setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    }
    return *painter;
  };
  const QRect bounds = pixels != nullptr
                           ? pixels->rect()
                           : QRect(0, 0, qCeil(device.width() * dpr), qCeil(device.height() * dpr));
  std::vector<QRect> direct;
  direct.reserve(static_cast<std::size_t>(region.rectCount()));
  for (const QRect& logical : region) {
    const QRect rect = ToDevice(logical, dpr).intersected(bounds);
    if (rect.isEmpty()) continue;
    if (!panel.contains(rect)) {
      for (const QRect& outside : QRegion(rect).subtracted(panel)) paint().fillRect(outside, back);
    }
    const QRect inside = rect.intersected(panel);
    if (inside.isEmpty()) continue;
    if (pixels == nullptr) {
      QImage source(inside.size(), QImage::Format_RGB32);
      PixelCanvas canvas(reinterpret_cast<uint32_t*>(source.bits()),
                         static_cast<std::size_t>(source.bytesPerLine()) / sizeof(uint32_t),
                         inside.x(), inside.y(), inside.width(), inside.height(), layout_.pitch);
      draw(canvas, inside);
      paint().drawImage(inside.topLeft(), source);
    } else {
      direct.push_back(inside);
    }
  }
  if (direct.empty()) return;
  if (painter) painter->end();
  PixelCanvas canvas(reinterpret_cast<uint32_t*>(pixels->bits()),
                     static_cast<std::size_t>(pixels->bytesPerLine()) / sizeof(uint32_t), 0, 0,
                     pixels->width(), pixels->height(), layout_.pitch);
  for (const QRect& inside : direct) draw(canvas, inside);
}

}  // namespace ledboard
