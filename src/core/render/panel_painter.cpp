#include "render/panel_painter.h"

namespace ledboard {

void PaintPanel(const PanelPicture& picture, const StripImages& upper, const StripImages& lower,
                const PanelLayout& layout, PaintTarget& target) {
  const int band = layout.BandHeight();
  target.BeginPicture();
  for (int i = 0; i < kPanelColumns; ++i) {
    const int x = layout.x + layout.pitch * i;
    const ColumnWord u = picture.upper[i];
    const ColumnWord l = picture.lower[i];
    target.DrawDotImage(x, layout.y + band, upper, static_cast<uint8_t>(u & 0xFF));
    target.DrawDotImage(x, layout.y + 3 * band, lower, static_cast<uint8_t>(l & 0xFF));
    target.DrawDotImage(x, layout.y, upper, static_cast<uint8_t>(u >> 8));
    target.DrawDotImage(x, layout.y + 2 * band, lower, static_cast<uint8_t>(l >> 8));
  }
  target.EndPicture();
}

}  // namespace ledboard
