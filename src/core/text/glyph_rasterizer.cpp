/*
 * Turns a character code into dots in three steps: GlyphOf picks the font's code and the packing,
 * ShapeGlyph fetches and packs the bitmap, and PlaceColumns writes it into the cells. The four
 * named functions only fix the kind for Rasterize.
 */
#include "text/glyph_rasterizer.h"

namespace ledboard {

// Only the 32-dot kinds skip their blanks; in the 16-dot layout a blank is fetched and placed like
// other glyphs, which clears its cells.
std::optional<GlyphOfCharacter> GlyphOf(CharacterKind kind, uint16_t code) {
  switch (kind) {
    case CharacterKind::kChar16:
      return GlyphOfCharacter{GlyphShape::kHalf16, static_cast<uint16_t>(code & 0xFF)};
    case CharacterKind::kWideChar16:
      return GlyphOfCharacter{GlyphShape::kWide16, code};
    case CharacterKind::kChar32:
      if ((code & 0xFF) == 0x20) return std::nullopt;
      return GlyphOfCharacter{GlyphShape::kFull32, static_cast<uint16_t>(code & 0xFF)};
    case CharacterKind::kWideChar32:
      if (code == 0x8140) return std::nullopt;  // the full-width blank
      return GlyphOfCharacter{GlyphShape::kFull32, code};
  }
  return std::nullopt;
}

ShapedGlyph ShapeGlyph(FontObject* font, GlyphOfCharacter glyph) {
  if (font == nullptr) return {GlyphUnavailable, {}};
  const std::shared_ptr<const GlyphBitmap> bitmap = font->Glyph(glyph.code);
  if (!bitmap) return {GlyphUnavailable, {}};
  // The limit follows the line's height, so a half-width glyph may be up to 16 pixels wide
  // although its cell has 8 columns.
  const uint32_t limit = glyph.shape == GlyphShape::kFull32 ? 32 : 16;
  if (bitmap->width > limit || bitmap->height > limit) return {GlyphTooLarge, {}};
  // The top row is the ascent less the glyph's height above the baseline: an ascent of 14 and an
  // originY of 12 start it at row 2.
  return {GlyphDone, PackColumns(*bitmap, font->Ascent() - bitmap->originY, glyph.shape)};
}

GlyphResult Rasterize(CharacterKind kind, FontObject* font, uint16_t code, uint16_t cell,
                      std::span<ColumnWord> text) {
  const std::optional<GlyphOfCharacter> glyph = GlyphOf(kind, code);
  // A blank counts as drawn without touching the text area, so the caller must have cleared it
  // beforehand.
  if (!glyph) return GlyphDone;
  const ShapedGlyph shaped = ShapeGlyph(font, *glyph);
  if (shaped.result == GlyphDone) PlaceColumns(text, shaped.columns, glyph->shape, cell);
  return shaped.result;
}

GlyphResult RasterizeChar16(FontObject* font, uint16_t code, uint16_t cell,
                            std::span<ColumnWord> text) {
  return Rasterize(CharacterKind::kChar16, font, code, cell, text);
}

GlyphResult RasterizeWideChar16(FontObject* font, uint16_t code, uint16_t cell,
                                std::span<ColumnWord> text) {
  return Rasterize(CharacterKind::kWideChar16, font, code, cell, text);
}

GlyphResult RasterizeChar32(FontObject* font, uint16_t code, uint16_t cell,
                            std::span<ColumnWord> text) {
  return Rasterize(CharacterKind::kChar32, font, code, cell, text);
}

GlyphResult RasterizeWideChar32(FontObject* font, uint16_t code, uint16_t cell,
                                std::span<ColumnWord> text) {
  return Rasterize(CharacterKind::kWideChar32, font, code, cell, text);
}

}  // namespace ledboard
