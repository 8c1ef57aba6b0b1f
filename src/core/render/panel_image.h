#pragma once

#include <cstdint>
#include <vector>

#include "panel/panel_geometry.h"
#include "render/paint_target.h"

namespace ledboard {

// Which stored row each row of a dot's cell is kept in. Rows that every cell of the strips
// draws alike (a disc's lower half repeats its upper half; above and below it there is only
// background) are the same in every column of a row of dots, so the panel keeps them once.
struct CellRows {
  std::vector<int> stored;  // for each row of the cell, the stored row it is shown from
  int count = 0;            // stored rows for each row of dots
  friend bool operator==(const CellRows&, const CellRows&) = default;
};
// Every row kept for itself.
CellRows EveryCellRow(int height);
// The rows that both strips (each in both its pictures) draw alike, kept once.
CellRows SharedCellRows(int height, const StripImages& upper, const StripImages& lower);

// The panel's pixels (0xFFRRGGBB) for a layout, drawn by copying the dots' rows, each row of
// pixels as `Row` gives it. Dots outside the panel are clipped. An image made for a pair of
// strips keeps the rows they draw alike once: it is drawn from those strips (or from others
// that draw the same rows alike), each dot in its place in the layout.
class PanelImage : public PaintTarget {
 public:
  explicit PanelImage(const PanelLayout& layout = kActualSizeLayout);
  PanelImage(const PanelLayout& layout, const CellRows& rows);

  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index, uint8_t dots = 0xFF,
                    bool toggles = false) override;
  // The dot images of a picture are drawn at its end, row by row across the panel: one pass
  // down the image instead of one for each column.
  void BeginPicture() override;
  void EndPicture() override;
  // The colour of the gaps between dot columns (the window background shows there), written
  // right of every dot image as it is drawn.
  void SetGapColor(uint32_t argb) { gapColor_ = argb; }

  // Row y of the panel, Width() pixels.
  const uint32_t* Row(int y) const { return data_.data() + Offset(y); }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const PanelLayout& Layout() const { return layout_; }
  const CellRows& Rows() const { return rows_; }

 private:
  std::size_t Offset(int y) const {
    const int h = layout_.cellHeight;
    return (static_cast<std::size_t>(y / h) * rows_.count + rows_.stored[y % h]) * width_;
  }
  uint32_t* WritableRow(int y) { return data_.data() + Offset(y); }
  void Draw(int x, int y, const StripImages& strip, uint8_t index, uint8_t dots);

  PanelLayout layout_;
  CellRows rows_;
  // Rows of a cell that are stored for themselves: the ones a dot writes.
  std::vector<int> written_;
  int width_;
  int height_;
  uint32_t gapColor_ = 0xFF000000u;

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
  std::vector<uint32_t> data_;
};

}  // namespace ledboard
