/*
 * Turns each column of a picture into four stacked 8-dot images and hands them to the target. A
 * given part narrows this twice: by column, and by the dots that differ from what the target
 * already shows.
 */
#include "render/panel_painter.h"

namespace ledboard {

void PaintPanel(const PanelPicture& picture, const StripImages& upper, const StripImages& lower,
                const PanelLayout& layout, PaintTarget& target, const PanelPart* part) {
  const PanelPicture* shown = part != nullptr ? part->shown : nullptr;
  const StripImages& lowerRow = picture.phase == kPhaseSplit ? lower : upper;
  const int band = layout.BandHeight();
  // Bands from the top: the upper word's high and low byte, then the lower word's.
  auto bandByte = [](const std::array<ColumnWord, kPanelColumns>& upperWords,
                     const std::array<ColumnWord, kPanelColumns>& lowerWords, int i, int b) {
    const ColumnWord w = b < 2 ? upperWords[i] : lowerWords[i];
    // A word of 0x12AB gives 0x12 for the higher band and 0xAB for the one below it.
    return static_cast<uint8_t>(b % 2 == 0 ? w >> 8 : w & 0xFF);
  };
  for (int i = 0; i < kPanelColumns; ++i) {
    if (part != nullptr && !part->columns[i]) continue;
    const int x = layout.x + layout.pitch * i;
    for (int b = 0; b < 4; ++b) {
      const uint8_t index = bandByte(picture.upper, picture.lower, i, b);
      // XOR leaves a bit for each changed dot: 0xF0 over a shown 0xB0 gives 0x40, so just the
      // second dot from the top is redrawn.
      const uint8_t dots =
          shown == nullptr ? 0xFF : index ^ bandByte(shown->upper, shown->lower, i, b);
      if (dots != 0) {
        target.DrawDotImage(x, layout.y + b * band, b < 2 ? upper : lowerRow, index, dots);
      }
    }
  }
}

}  // namespace ledboard
