#include "fakes/panel_image.h"

#include "render/pixel_canvas.h"

namespace ledboard::testing {

PanelImage::PanelImage(const PanelLayout& layout)
    : layout_(layout),
      width_(layout.Width()),
      height_(layout.Height()),
      data_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFF000000u) {}

void PanelImage::DrawDotImage(int x, int y, const StripImages& strip, uint8_t index, uint8_t dots) {
  // Made for each draw, so that an image copied or moved draws into its own pixels.
  PixelCanvas canvas(data_.data(), static_cast<std::size_t>(width_), layout_.x, layout_.y, width_,
                     height_, layout_.pitch);
  canvas.SetGapColor(gapColor_);
  canvas.DrawDotImage(x, y, strip, index, dots);
}

}  // namespace ledboard::testing
