#pragma once

#include <cstdint>
#include <vector>

#include "panel/panel_geometry.h"
#include "render/paint_target.h"

namespace ledboard {

// The panel's pixels (0xFFRRGGBB) for a layout, drawn by copying the dots' rows. It owns its
// pixels, or draws straight into a window's backing image. Dots outside the panel are clipped.
class PanelImage : public PaintTarget {
 public:
  explicit PanelImage(const PanelLayout& layout = kActualSizeLayout);
  // Pixels of someone else's image; `pixels` is the panel's top-left pixel, stride in pixels.
  PanelImage(uint32_t* pixels, int stride, const PanelLayout& layout);

  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index, uint8_t dots = 0xFF,
                    bool toggles = false) override;
  // The dot images of a picture are drawn at its end, row by row across the panel: one pass
  // down the image instead of one for each column.
  void BeginPicture() override;
  void EndPicture() override;
  // The colour of the gaps between dot columns (the window background shows there), written
  // right of every dot image as it is drawn.
  void SetGapColor(uint32_t argb) { gapColor_ = argb; }

  uint32_t Pixel(int x, int y) const { return data_[static_cast<std::size_t>(y) * stride_ + x]; }
  const uint32_t* Data() const { return data_; }
  int Stride() const { return stride_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const PanelLayout& Layout() const { return layout_; }

 private:
  PanelLayout layout_;
  int width_;
  int height_;
  uint32_t gapColor_ = 0xFF000000u;
  void Draw(int x, int y, const StripImages& strip, uint8_t index, uint8_t dots);

  struct Pending {
    int left;
    const StripImages* strip;
    uint8_t index;
    uint8_t dots;
    bool toggles;
  };
  struct RowDot {
    int left;
    int width;
    const uint32_t* cell;
    const std::pair<int, int>* toggled;  // per row, when only the toggled pixels are written
  };
  std::vector<RowDot> row_;  // while drawing a row of dots
  bool holding_ = false;
  std::vector<std::pair<int, std::vector<Pending>>> bands_;  // by top row, while holding
  std::vector<uint32_t> owned_;
  uint32_t* data_;
  int stride_;
};

}  // namespace ledboard
