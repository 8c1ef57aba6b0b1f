#pragma once

#include <cstdint>

namespace ledboard {

// The panel's dots and how they lie on the screen.
inline constexpr int kPanelColumns = 48;
inline constexpr int kPanelRows = 32;
inline constexpr int kDotImageWidth = 20;  // one 8-dot image: 20 x 192 pixels
inline constexpr int kDotImageHeight = 192;
inline constexpr int kDotImageDots = 8;
inline constexpr int kDotCellHeight = kDotImageHeight / kDotImageDots;  // one dot: 20 x 24
inline constexpr int kColumnPitch = kDotImageWidth + 1;  // a one-pixel gap between columns
inline constexpr int kPanelWidthPx = (kPanelColumns - 1) * kColumnPitch + kDotImageWidth;
inline constexpr int kPanelHeightPx = kPanelRows / kDotImageDots * kDotImageHeight;

static_assert(kPanelWidthPx == 1007 && kPanelHeightPx == 768);

// Where and how large the panel is drawn, in device pixels: every column has the same pitch,
// so the gaps between them stay even at any size.
struct PanelLayout {
  int x = 8;  // the panel's top-left corner in the window
  int y = 0;
  int pitch = kColumnPitch;       // from one column's left edge to the next
  int dotWidth = kDotImageWidth;  // the rest of the pitch is the gap
  int cellHeight = kDotCellHeight;
  int Width() const { return (kPanelColumns - 1) * pitch + dotWidth; }
  int Height() const { return kPanelRows * cellHeight; }
  int BandHeight() const { return kDotImageDots * cellHeight; }
  bool ActualSize() const {
    return pitch == kColumnPitch && dotWidth == kDotImageWidth && cellHeight == kDotCellHeight;
  }
  friend bool operator==(const PanelLayout&, const PanelLayout&) = default;
};

// The picture at its own size with its corner at (8, 0), where it fills a 1024 x 768 screen.
inline constexpr PanelLayout kActualSizeLayout{};

// The panel at scale (1 its own size) with its corner at (x, y).
PanelLayout ScaledLayout(double scale, int x, int y);
// The largest panel that fits an area of width x height, centred in it; on 1024 x 768 the
// panel at its own size at (8, 0).
PanelLayout FitLayout(int width, int height);

}  // namespace ledboard
