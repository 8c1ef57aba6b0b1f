/*
 * Turns a scale or a window size into whole-pixel panel measures; fitting takes the tighter axis,
 * then centres the result.
 */
#include "panel/panel_geometry.h"

#include <algorithm>
#include <cmath>

namespace ledboard {

PanelLayout ScaledLayout(double scale, int x, int y) {
  // Whole pixels, rounded down so that the panel never outgrows the area it was fitted to.
  auto pixels = [scale](int size) {
    // The 1e-9 keeps a product such as 23.9999999999 from being floored to 23.
    return std::max(1, static_cast<int>(std::floor(size * scale + 1e-9)));
  };
  PanelLayout layout;
  layout.x = x;
  layout.y = y;
  layout.pitch = std::max(2, pixels(kColumnPitch));
  // Pitch 42 gives gap 2 and 40-pixel dots; the clamp leaves both at least one pixel.
  const int gap = std::clamp(static_cast<int>(std::lround(layout.pitch / double{kColumnPitch})), 1,
                             layout.pitch - 1);
  layout.dotWidth = layout.pitch - gap;
  layout.cellHeight = pixels(kDotCellHeight);
  return layout;
}

PanelLayout FitLayout(int width, int height) {
  const double scale = std::min(width / double{kPanelWidthPx}, height / double{kPanelHeightPx});
  PanelLayout layout = ScaledLayout(scale, 0, 0);
  layout.x = std::max(0, (width - layout.Width()) / 2);
  layout.y = std::max(0, (height - layout.Height()) / 2);
  return layout;
}

}  // namespace ledboard
