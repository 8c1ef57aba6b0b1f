#pragma once

#include "panel/column_buffer.h"
#include "panel/panel_geometry.h"
#include "render/dot_strip.h"
#include "render/paint_target.h"

namespace ledboard {

// Draws the 48 x 32 dots of a picture with its corner at origin: each column word as two
// 8-dot images, its high byte above its low byte; the upper words from the upper strip, the
// lower words from the lower one.
void PaintPanel(const PanelPicture& picture, const StripImages& upper, const StripImages& lower,
                PanelOrigin origin, PaintTarget& target);

}  // namespace ledboard
