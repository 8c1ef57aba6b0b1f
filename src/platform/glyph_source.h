#pragma once

#include <cstdint>
#include <memory>

#include "platform/log_font.h"

namespace ledboard {

inline constexpr uint32_t kGdiError = 0xFFFFFFFFu;

struct TextMetrics {
  int32_t tmAscent = 0;  // pixels from the top of the character cell down to the baseline
};

struct GlyphMetrics {
  uint32_t gmBlackBoxX = 0;
  uint32_t gmBlackBoxY = 0;
  int32_t gmptGlyphOriginX = 0;  // from the cell's first column to the bitmap's first column
  int32_t gmptGlyphOriginY = 0;  // from the baseline up to the bitmap's top row
};

// 16.16 fixed point transformation.
struct Mat2 {
  int32_t eM11 = 0;
  int32_t eM12 = 0;
  int32_t eM21 = 0;
  int32_t eM22 = 0;
};

// One created font. Thread-safe: several threads may ask for glyphs at once.
class FontObject {
 public:
  virtual ~FontObject() = default;
  virtual TextMetrics GetTextMetrics() = 0;
  // With bufferSize 0 reports the bitmap size in bytes; otherwise fills buffer with the bitmap:
  // one bit a pixel, leftmost pixel in the high bit, rows top first, each row padded to 32 bits.
  // Code: a byte (0 to 255) or a Shift-JIS double-byte code. Returns kGdiError when the font
  // cannot deliver glyph outlines at all.
  virtual uint32_t GetGlyphOutline(uint32_t code, GlyphMetrics& metrics, uint32_t bufferSize,
                                   uint8_t* buffer, const Mat2& matrix) = 0;
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // Never null: a face that cannot be found falls back to the nearest one installed.
  virtual std::shared_ptr<FontObject> CreateFont(const LogFont& font) = 0;
};

}  // namespace ledboard
