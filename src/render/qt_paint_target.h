/*
 * Paints single dot images cut from a strip in which they lie side by side, image 3 starting at 3
 * * kDotImageWidth.
 */
#pragma once

#include <QImage>
#include <QPainter>

#include "render/paint_target.h"

namespace ledboard {

// Draws dot images with a QPainter (a widget's backing store or a QImage).
class QtPaintTarget : public PaintTarget {
 public:
  explicit QtPaintTarget(QPainter& painter) : painter_(painter) {}
  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index) override {
    if (&strip != last_) {
      last_ = &strip;
      // QImage uses the strip's pixels in place without copying them, so the strip must outlive
      // its use here. The wrapper is kept while the same strip is drawn.
      image_ = QImage(reinterpret_cast<const uchar*>(strip.pixels.data()), kStripWidth,
                      kStripHeight, kStripWidth * 4, QImage::Format_RGB32);
    }
    painter_.drawImage(QPoint(x, y), image_, QRect(kDotImageWidth * index, 0, kDotImageWidth,
                                                   kStripHeight));
  }

 private:
  QPainter& painter_;
  const StripImages* last_ = nullptr;
  QImage image_;
};

}  // namespace ledboard
