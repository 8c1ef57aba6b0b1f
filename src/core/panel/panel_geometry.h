#pragma once

#include <cstdint>

namespace ledboard {

// The panel's dots and how they lie on the screen.
inline constexpr int kPanelColumns = 48;
inline constexpr int kPanelRows = 32;
inline constexpr int kDotImageWidth = 20;  // one 8-dot image: 20 x 192 pixels
inline constexpr int kDotImageHeight = 192;
inline constexpr int kDotImageDots = 8;
inline constexpr int kColumnPitch = kDotImageWidth + 1;  // a one-pixel gap between columns
inline constexpr int kPanelWidthPx = (kPanelColumns - 1) * kColumnPitch + kDotImageWidth;
inline constexpr int kPanelHeightPx = kPanelRows / kDotImageDots * kDotImageHeight;

// Where the panel's top-left corner lies in the window.
struct PanelOrigin {
  int x = 0;
  int y = 0;
};
inline constexpr PanelOrigin kPanelOrigin{8, 0};

static_assert(kPanelWidthPx == 1007 && kPanelHeightPx == 768);

}  // namespace ledboard
