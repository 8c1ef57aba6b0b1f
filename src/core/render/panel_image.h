#pragma once

#include <cstdint>
#include <vector>

#include "panel/panel_geometry.h"
#include "render/paint_target.h"

namespace ledboard {

// The panel's pixels (0xFFRRGGBB), drawn by copying dot images row by row. It owns its pixels,
// or draws straight into a window's backing image. Dot images outside the panel are clipped.
class PanelImage : public PaintTarget {
 public:
  // originX, originY: where the panel's corner lies in the coordinates painting uses.
  PanelImage(int originX, int originY);
  // Pixels of someone else's image; `pixels` is the panel's top-left pixel, stride in pixels.
  PanelImage(uint32_t* pixels, int stride, int originX, int originY);

  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index) override;
  // The colour of the one-pixel gaps between dot columns (the window background shows there),
  // written right of every whole dot image as it is drawn.
  void SetGapColor(uint32_t argb) { gapColor_ = argb; }

  uint32_t Pixel(int x, int y) const { return data_[static_cast<std::size_t>(y) * stride_ + x]; }
  const uint32_t* Data() const { return data_; }
  int Stride() const { return stride_; }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }

 private:
  int originX_;
  int originY_;
  uint32_t gapColor_ = 0xFF000000u;
  std::vector<uint32_t> owned_;
  uint32_t* data_;
  int stride_;
};

}  // namespace ledboard
