#include "render/panel_image.h"

#include <algorithm>
#include <cstring>

namespace ledboard {

PanelImage::PanelImage(int originX, int originY)
    : originX_(originX),
      originY_(originY),
      owned_(static_cast<std::size_t>(kPanelWidthPx) * kPanelHeightPx, 0xFF000000u),
      data_(owned_.data()),
      stride_(kPanelWidthPx) {}

PanelImage::PanelImage(uint32_t* pixels, int stride, int originX, int originY)
    : originX_(originX), originY_(originY), data_(pixels), stride_(stride) {}

void PanelImage::DrawDotImage(int x, int y, const StripImages& strip, uint8_t index) {
  const int left = x - originX_;
  const int top = y - originY_;
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + kDotImageWidth, kPanelWidthPx);
  if (x0 >= x1) return;
  const uint32_t* image = strip.Image(index);
  const bool gap = x1 < kPanelWidthPx;
  if (x1 - x0 == kDotImageWidth && top >= 0 && top + kStripHeight <= kPanelHeightPx) {
    // The common case, a whole image inside the panel: fixed-size row copies, and the gap
    // right of it while its row is in the cache.
    uint32_t* dst = data_ + static_cast<std::size_t>(top) * stride_ + x0;
    for (int row = 0; row < kStripHeight; ++row) {
      std::memcpy(dst, image + row * kDotImageWidth, sizeof(uint32_t) * kDotImageWidth);
      if (gap) dst[kDotImageWidth] = gapColor_;
      dst += stride_;
    }
    return;
  }
  for (int row = 0; row < kStripHeight; ++row) {
    const int py = top + row;
    if (py < 0 || py >= kPanelHeightPx) continue;
    const uint32_t* src = image + row * kDotImageWidth + (x0 - left);
    uint32_t* dst = data_ + static_cast<std::size_t>(py) * stride_;
    std::memcpy(dst + x0, src, sizeof(uint32_t) * (x1 - x0));
    if (gap && x1 == left + kDotImageWidth) dst[x1] = gapColor_;
  }
}

}  // namespace ledboard
