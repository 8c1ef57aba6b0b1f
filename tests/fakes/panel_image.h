#pragma once

#include <cstdint>
#include <vector>

#include "panel/panel_geometry.h"
#include "render/paint_target.h"

namespace ledboard::testing {

// The panel drawn into an image of its own, as the window shows it: its top-left pixel is the
// layout's corner, dots outside the panel are clipped, and the pixels are read back.
class PanelImage : public PaintTarget {
 public:
  explicit PanelImage(const PanelLayout& layout = kActualSizeLayout);

  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index,
                    uint8_t dots = 0xFF) override;
  // The colour of the gaps between dot columns.
  void SetGapColor(uint32_t argb) { gapColor_ = argb; }

  // Row y of the panel, Width() pixels (0xFFRRGGBB).
  const uint32_t* Row(int y) const {
    return data_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const PanelLayout& Layout() const { return layout_; }

 private:
  PanelLayout layout_;
  int width_;
  int height_;
  uint32_t gapColor_ = 0xFF000000u;
  std::vector<uint32_t> data_;
};

}  // namespace ledboard::testing
