#pragma once

#include <cstdint>

#include "render/dot_strip.h"

namespace ledboard {

// Where the panel is drawn: a window's backing store, or an image in tests.
class PaintTarget {
 public:
  virtual ~PaintTarget() = default;
  // Draws dot image `index` (0 to 255: eight dots stacked, bit 7 the top one) of a strip with
  // its top-left at (x, y): of its dots, those set in `dots` (bit 7 the top one); the others
  // are left as they are.
  virtual void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index,
                            uint8_t dots = 0xFF) = 0;
};

}  // namespace ledboard
