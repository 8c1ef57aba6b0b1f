/*
 * Shapes each glyph at its first use and afterwards places the kept columns at whatever cell is
 * asked.
 */
#include "text/glyph_cache.h"

namespace ledboard {

GlyphResult GlyphCache::Draw(CharacterKind kind, uint16_t code, uint16_t cell,
                             std::span<ColumnWord> text) {
  const std::optional<GlyphOfCharacter> glyph = GlyphOf(kind, code);
  if (!glyph) return GlyphDone;
  const ShapedGlyph& shaped = Find(*glyph);
  if (shaped.result == GlyphDone) PlaceColumns(text, shaped.columns, glyph->shape, cell);
  return shaped.result;
}

// For kWide16 and code 0x8140 the page is 256 + 0x81 = 385 and the entry 0x40. Failures are kept
// too. The reference holds until the next Find, which may grow the vector.
const ShapedGlyph& GlyphCache::Find(GlyphOfCharacter glyph) {
  std::unique_ptr<Page>& page =
      pages_[static_cast<std::size_t>(glyph.shape) * 256 + (glyph.code >> 8)];
  if (page == nullptr) page = std::make_unique<Page>();
  uint32_t& entry = (*page)[glyph.code & 0xFF];
  if (entry == 0) {
    glyphs_.push_back(ShapeGlyph(font_, glyph));
    entry = static_cast<uint32_t>(glyphs_.size());
  }
  return glyphs_[entry - 1];
}

}  // namespace ledboard
