#include "window/panel_frame.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "board/board.h"
#include "panel/column_buffer.h"
#include "render/dot_strips.h"
#include "render/panel_painter.h"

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

// Copies `rect` of the panel image to `to`, a pixel array `stride` pixels wide.
void CopyRows(const PanelImage& image, const QRect& rect, uint32_t* to, std::size_t stride) {
  const std::size_t bytes = sizeof(uint32_t) * rect.width();
  for (int y = rect.top(); y <= rect.bottom(); ++y, to += stride) {
    std::memcpy(to, image.Row(y) + rect.x(), bytes);
  }
}

}  // namespace

QRect PanelInWindow(const PanelLayout& layout, qreal dpr) {
  return ToLogical(DevicePanel(layout), dpr);
}

bool PanelFrame::Holds(const PanelLayout& layout, Rgb background) const {
  return image_ != nullptr && layout_ == layout && background_ == background;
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
  // Drawn from the images just fetched.
  auto paint = [&](const PanelPart* part) {
    PaintPanel(now, *upper, *lower, layout, *image_, part);
  };
  if (!Continues(layout, now.phase, upper, lower, background)) {
    const bool everything = !Holds(layout, background);
    const CellRows rows = SharedCellRows(layout.cellHeight, *upper, *lower);
    if (image_ == nullptr || !(image_->Layout() == layout) || !(image_->Rows() == rows)) {
      image_ = std::make_unique<PanelImage>(layout, rows);
    }
    image_->SetGapColor(OpaquePixel(background));
    paint(nullptr);
    picture_ = now;
    layout_ = layout;
    upper_ = upper;
    lower_ = lower;
    background_ = background;
    return everything ? QRegion(window) : QRegion(PanelInWindow(layout, dpr));
  }
  // Of a picture that continues the one held, only the dots that changed are drawn, and only
  // the runs they make in each column are reported: the other dots stay as they are.
  PanelPart part;
  part.shown = &picture_;
  std::vector<QRegion> columns;
  std::vector<QRect> runs;
  for (int c = 0; c < kPanelColumns; ++c) {
    const uint32_t dots = ChangedDots(now, picture_, c);
    if (dots == 0) continue;
    part.columns.set(c);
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
  if (part.columns.none()) return {};
  paint(&part);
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
  if (image_ == nullptr) return;
  const QRect panel = DevicePanel(layout_);
  const QColor back(background_.red, background_.green, background_.blue);
  // Straight into the device's pixels when it is a plain 32-bit image; through a painter in
  // device pixels otherwise. Either way a copy, never a scaled draw.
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
  std::vector<QRect> copies;
  copies.reserve(static_cast<std::size_t>(region.rectCount()));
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
      CopyRows(*image_, inside.translated(-panel.topLeft()),
               reinterpret_cast<uint32_t*>(source.bits()), source.bytesPerLine() / 4);
      paint().drawImage(inside.topLeft(), source);
    } else {
      copies.push_back(inside);
    }
  }
  if (copies.empty()) return;
  if (painter) painter->end();
  const std::size_t stride = pixels->bytesPerLine() / sizeof(uint32_t);
  auto* base = reinterpret_cast<uint32_t*>(pixels->bits());
  for (const QRect& inside : copies) {
    CopyRows(*image_, inside.translated(-panel.topLeft()),
             base + static_cast<std::size_t>(inside.y()) * stride + inside.x(), stride);
  }
}

}  // namespace ledboard
