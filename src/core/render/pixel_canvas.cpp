/*
 * Copies dot pictures into a pixel buffer the caller owns, cutting each dot and the gap beside it
 * to the clip rectangle first. Drawing coordinates are those of the panel; left_ and top_ are
 * subtracted only when a buffer address is formed.
 */
#include "render/pixel_canvas.h"

#include <algorithm>
#include <cstring>

namespace ledboard {

PixelCanvas::PixelCanvas(uint32_t* pixels, std::size_t stride, int left, int top, int width,
                         int height, int pitch)
    : pixels_(pixels),
      stride_(stride),
      left_(left),
      top_(top),
      right_(left + width),
      bottom_(top + height),
      pitch_(pitch),
      clipLeft_(left),
      clipTop_(top),
      clipRight_(right_),
      clipBottom_(bottom_) {}

void PixelCanvas::Clip(int left, int top, int width, int height) {
  // Each call starts from the whole area, not from the previous clip. A rectangle outside the area
  // leaves an empty range, and nothing is drawn.
  clipLeft_ = std::max(left, left_);
  clipTop_ = std::max(top, top_);
  clipRight_ = std::min(left + width, right_);
  clipBottom_ = std::min(top + height, bottom_);
}

void PixelCanvas::DrawDotImage(int x, int y, const StripImages& strip, uint8_t index,
                               uint8_t dots) {
  const int w = strip.width;
  const int h = strip.height;
  // The dots' pixels and the gap's, as far as the clip lets them be written.
  const int dotFrom = std::max(x, clipLeft_);
  const int dotTo = std::min(x + w, clipRight_);
  // With 20-pixel dots at a pitch of 22 the gap is 2 pixels wide; a pitch no larger than the dot
  // leaves none.
  const int gapFrom = std::max(x + w, clipLeft_);
  const int gapTo = std::min(x + pitch_, clipRight_);
  if (dotFrom >= dotTo && gapFrom >= gapTo) return;
  for (int k = 0; k < kDotImageDots; ++k) {
    // A dot left out keeps its gap pixels too.
    if (((dots >> (7 - k)) & 1) == 0) continue;
    const int top = y + k * h;
    const int rowFrom = std::max(top, clipTop_);
    const int rowTo = std::min(top + h, clipBottom_);
    if (rowFrom >= rowTo) continue;
    const uint32_t* cell = strip.Cell((index >> (7 - k)) & 1);
    for (int py = rowFrom; py < rowTo; ++py) {
      uint32_t* row = pixels_ + static_cast<std::size_t>(py - top_) * stride_;
      // The gap alone may be visible here; a negative width would become a huge size in memcpy.
      if (dotFrom < dotTo) {
        std::memcpy(row + (dotFrom - left_),
                    cell + static_cast<std::size_t>(py - top) * w + (dotFrom - x),
                    sizeof(uint32_t) * static_cast<std::size_t>(dotTo - dotFrom));
      }
      if (gapFrom < gapTo) std::fill(row + (gapFrom - left_), row + (gapTo - left_), gapColor_);
    }
  }
}

}  // namespace ledboard
