#pragma once

#include <bitset>

#include "panel/column_buffer.h"
#include "panel/panel_geometry.h"
#include "render/dot_strip.h"
#include "render/paint_target.h"

namespace ledboard {

// Part of a panel to draw over a target that keeps its pixels between paints.
struct PanelPart {
  std::bitset<kPanelColumns> columns;  // the columns drawn; the others are left as they are
  // What the target shows in those columns now, in the same strips and layout: only the dots
  // that differ from it are drawn. None to draw every dot.
  const PanelPicture* shown = nullptr;
};

// Draws the 48 x 32 dots of a picture in a layout (only the part given, when one is): each
// column word as two 8-dot images, its high byte above its low byte; the upper words from the
// upper strip's pictures, the lower words from the lower one's in a split message and from the
// upper one's otherwise (both at the layout's dot size). This is the one place that says which
// strip draws the lower row.
void PaintPanel(const PanelPicture& picture, const StripImages& upper, const StripImages& lower,
                const PanelLayout& layout, PaintTarget& target, const PanelPart* part = nullptr);

}  // namespace ledboard
