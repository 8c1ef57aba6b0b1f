/*
 * Keeps the panel's pixels in memory and copies dot pictures into them, storing rows of a dot's
 * cell that look alike only once. Between BeginPicture and EndPicture, DrawDotImage queues the
 * images that lie whole and on the layout's grid, grouped by their top row, and EndPicture writes
 * them pixel row by pixel row across the panel. Other images go straight to Draw, which clips
 * them. Both ways find their memory through WritableRow. The queue holds pointers to the strips,
 * so these must stay alive until EndPicture.
 */
#include "render/panel_image.h"

#include <algorithm>
#include <cstring>

namespace ledboard {
namespace {

// A dot's row is a few dozen pixels: copied in place, not through a call for each.
void CopyPixels(uint32_t* dst, const uint32_t* src, int n) {
  int i = 0;
  // The fixed size lets the compiler turn memcpy into plain moves. With n = 10, two blocks of four
  // go this way and the last two pixels one by one.
  for (; i + 4 <= n; i += 4) std::memcpy(dst + i, src + i, 4 * sizeof(uint32_t));
  for (; i < n; ++i) dst[i] = src[i];
}

}  // namespace

CellRows EveryCellRow(int height) {
  CellRows rows;
  rows.stored.resize(static_cast<std::size_t>(height));
  for (int r = 0; r < height; ++r) rows.stored[static_cast<std::size_t>(r)] = r;
  rows.count = height;
  return rows;
}

CellRows SharedCellRows(int height, const StripImages& upper, const StripImages& lower) {
  const auto h = static_cast<std::size_t>(height);
  if (upper.firstAlike.size() != h || lower.firstAlike.size() != h) return EveryCellRow(height);
  CellRows rows;
  rows.stored.resize(h);
  for (std::size_t r = 0; r < h; ++r) {
    // The first row that both strips draw as this one.
    std::size_t first = 0;
    // Both strips must agree before a row is shared. With firstAlike 0,1,1,0 above and 0,1,2,0
    // below, row 2 keeps its own storage and row 3 shares row 0's: stored is 0,1,2,0 and count is
    // 3.
    while (first < r && (upper.firstAlike[first] != upper.firstAlike[r] ||
                         lower.firstAlike[first] != lower.firstAlike[r])) {
      ++first;
    }
    rows.stored[r] = first < r ? rows.stored[first] : rows.count++;
  }
  return rows;
}

PanelImage::PanelImage(const PanelLayout& layout)
    : PanelImage(layout, EveryCellRow(layout.cellHeight)) {}

PanelImage::PanelImage(const PanelLayout& layout, const CellRows& rows)
    : layout_(layout),
      rows_(rows.stored.size() == static_cast<std::size_t>(layout.cellHeight)
                ? rows
                : EveryCellRow(layout.cellHeight)),
      width_(layout.Width()),
      height_(layout.Height()),
      data_(static_cast<std::size_t>(width_) * kPanelRows * rows_.count, 0xFF000000u) {
  // Stored numbers first appear in rising order, so comparing with next finds the first row that
  // shows each one: 0,1,2,0 gives rows 0, 1 and 2.
  for (int r = 0, next = 0; r < layout.cellHeight; ++r) {
    if (rows_.stored[static_cast<std::size_t>(r)] == next) {
      written_.push_back(r);
      ++next;
    }
  }
}

void PanelImage::BeginPicture() {
  holding_ = true;
  // The bands stay and only their lists are emptied, so later pictures reuse the memory.
  for (auto& band : bands_) band.second.clear();
}

void PanelImage::DrawDotImage(int x, int y, const StripImages& strip, uint8_t index, uint8_t dots,
                              bool toggles) {
  const int left = x - layout_.x;
  const int top = y - layout_.y;
  // Held back when it lies whole inside the panel, in its place; anything else (clipped, or
  // not of the layout's size) is drawn at once.
  if (!holding_ || strip.height != layout_.cellHeight || top % layout_.cellHeight != 0 ||
      left < 0 || left + layout_.pitch > width_ || top < 0 ||
      top + kDotImageDots * strip.height > height_) {
    // The toggles flag is dropped here: whole cells are written, which ends in the same picture at
    // the cost of more copying.
    Draw(x, y, strip, index, dots);
    return;
  }
  auto band =
      std::find_if(bands_.begin(), bands_.end(), [top](const auto& b) { return b.first == top; });
  if (band == bands_.end()) {
    bands_.emplace_back(top, std::vector<Pending>{});
    band = bands_.end() - 1;
  }
  const bool spans = toggles && strip.toggled.size() == static_cast<std::size_t>(strip.height);
  band->second.push_back(Pending{left, &strip, index, dots, spans});
}

void PanelImage::EndPicture() {
  holding_ = false;
  for (auto& [top, images] : bands_) {
    if (images.empty()) continue;
    const int h = layout_.cellHeight;
    for (int k = 0; k < kDotImageDots; ++k) {
      // The dots of this row of dots that are drawn: a step changes few of them.
      row_.clear();
      for (const Pending& p : images) {
        if (((p.dots >> (7 - k)) & 1) == 0) continue;
        row_.push_back(RowDot{p.left, p.strip->width, p.strip->Cell((p.index >> (7 - k)) & 1),
                              p.toggles ? p.strip->toggled.data() : nullptr});
      }
      if (row_.empty()) continue;
      // Writing these rows is enough, because the cell's other rows are read from the same
      // storage.
      for (const int row : written_) {
        uint32_t* dst = WritableRow(top + k * h + row);
        for (const RowDot& d : row_) {
          const uint32_t* src = d.cell + static_cast<std::size_t>(row) * d.width;
          // Only the pixels from first up to, but not including, end differ between lit and unlit.
          // The gap keeps its colour, so it is not written again.
          if (d.toggled != nullptr) {
            const auto [first, end] = d.toggled[row];
            CopyPixels(dst + d.left + first, src + first, end - first);
            continue;
          }
          CopyPixels(dst + d.left, src, d.width);
          const int gapEnd = std::min(d.left + layout_.pitch, width_);
          for (int g = d.left + d.width; g < gapEnd; ++g) dst[g] = gapColor_;
        }
      }
    }
    images.clear();
  }
}

void PanelImage::Draw(int x, int y, const StripImages& strip, uint8_t index, uint8_t dots) {
  const int left = x - layout_.x;
  const int top = y - layout_.y;
  const int w = strip.width;
  const int h = strip.height;
  const int x0 = std::max(left, 0);
  const int x1 = std::min(left + w, width_);
  if (x0 >= x1) return;
  // The gap right of the dots, up to the next column (or the panel's edge).
  const int gapEnd = std::min(left + layout_.pitch, width_);
  // The gap is filled only when the dot's right edge is inside the panel; a dot cut off there has
  // no gap to show.
  const bool gap = x1 == left + w && gapEnd > x1;
  for (int k = 0; k < kDotImageDots; ++k) {
    if (((dots >> (7 - k)) & 1) == 0) continue;
    const uint32_t* cell = strip.Cell((index >> (7 - k)) & 1);
    for (int row = 0; row < h; ++row) {
      const int py = top + k * h + row;
      if (py < 0 || py >= height_) continue;
      uint32_t* dst = WritableRow(py);
      // x0 - left skips the pixels cut off at the left edge: with left = -3 the copy starts at the
      // cell's pixel 3.
      std::memcpy(dst + x0, cell + static_cast<std::size_t>(row) * w + (x0 - left),
                  sizeof(uint32_t) * (x1 - x0));
      if (gap) std::fill(dst + x1, dst + gapEnd, gapColor_);
    }
  }
}

}  // namespace ledboard
