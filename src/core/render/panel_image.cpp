#include "render/panel_image.h"

#include <algorithm>
#include <cstring>

namespace ledboard {

PanelImage::PanelImage(const PanelLayout& layout)
    : layout_(layout),
      width_(layout.Width()),
      height_(layout.Height()),
      owned_(static_cast<std::size_t>(width_) * height_, 0xFF000000u),
      data_(owned_.data()),
      stride_(width_) {}

PanelImage::PanelImage(uint32_t* pixels, int stride, const PanelLayout& layout)
    : layout_(layout),
      width_(layout.Width()),
      height_(layout.Height()),
      data_(pixels),
      stride_(stride) {}

void PanelImage::DrawDotImage(int x, int y, const StripImages& strip, uint8_t index) {
  const int left = x - layout_.x;
  const int top = y - layout_.y;
  const int w = strip.width;
  const int h = strip.height;
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + w, width_);
  if (x0 >= x1) return;
  // The gap right of the dots, up to the next column (or the panel's edge).
  const int gapEnd = std::min(left + layout_.pitch, width_);
  const bool gap = x1 == left + w && gapEnd > x1;
  for (int k = 0; k < kDotImageDots; ++k) {
    const uint32_t* cell = strip.Cell((index >> (7 - k)) & 1);
    for (int row = 0; row < h; ++row) {
      const int py = top + k * h + row;
      if (py < 0 || py >= height_) continue;
      uint32_t* dst = data_ + static_cast<std::size_t>(py) * stride_;
      std::memcpy(dst + x0, cell + static_cast<std::size_t>(row) * w + (x0 - left),
                  sizeof(uint32_t) * (x1 - x0));
      if (gap) std::fill(dst + x1, dst + gapEnd, gapColor_);
    }
  }
}

}  // namespace ledboard
