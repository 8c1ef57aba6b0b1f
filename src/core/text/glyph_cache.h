#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "panel/column_buffer.h"
#include "platform/glyph_source.h"
#include "text/glyph_rasterizer.h"

namespace ledboard {

// One font's glyphs as a layout places them, each asked of the font and packed once: a text
// of 2,047 bytes places a few hundred different glyphs a thousand times or more, and a
// message is laid out again each time it comes round. A glyph is found by its code in a table,
// without the font's lock.
//
// Threads: one thread at a time (the text stage's lock); the font locks itself.
class GlyphCache {
 public:
  // For `font`, which the cache keeps no hold on: the caller keeps it alive while it draws.
  explicit GlyphCache(FontObject* font) : font_(font) {}

  // As Rasterize with this font.
  GlyphResult Draw(CharacterKind kind, uint16_t code, uint16_t cell, std::span<ColumnWord> text);

 private:
  const ShapedGlyph& Find(GlyphOfCharacter glyph);

  // By shape and the code's high byte: for each low byte, the glyph's place in `glyphs_` + 1
  // (0: not asked yet).
  using Page = std::array<uint32_t, 256>;
  FontObject* font_;
  std::array<std::unique_ptr<Page>, 3 * 256> pages_;
  std::vector<ShapedGlyph> glyphs_;
};

}  // namespace ledboard
