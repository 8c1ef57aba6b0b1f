#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/font_description.h"

namespace ledboard {

// One glyph as a one-bit bitmap: rows top first, each row `stride` bytes, the leftmost pixel
// in the high bit of its first byte.
struct GlyphBitmap {
  uint32_t width = 0;  // the glyph's black box, in pixels
  uint32_t height = 0;
  int32_t originX = 0;  // from the cell's first column to the bitmap's first column
  int32_t originY = 0;  // from the baseline up to the bitmap's top row
  uint32_t stride = 4;
  std::vector<uint8_t> bits;  // stride * rows bytes; may hold fewer rows than height
};

// One created font. Thread-safe: several threads may ask for glyphs at once.
class FontObject {
 public:
  virtual ~FontObject() = default;
  // Pixels from the top of the character cell down to the baseline.
  virtual int32_t Ascent() = 0;
  // The glyph of a byte (0 to 255) or a Shift-JIS double-byte code, shared and unchanging.
  // Null when the font cannot deliver glyph outlines at all (a bitmap-only face); a character
  // the font lacks gets the font's missing-glyph picture.
  virtual std::shared_ptr<const GlyphBitmap> Glyph(uint32_t code) = 0;
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Never null: a face that cannot be found falls back to the nearest one installed.
  virtual std::shared_ptr<FontObject> CreateFont(const FontDescription& font) = 0;
};

}  // namespace ledboard
