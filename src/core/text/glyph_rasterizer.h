#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "panel/column_buffer.h"
#include "platform/glyph_source.h"
#include "text/glyph_packer.h"
#include "text/glyph_result.h"

namespace ledboard {

// How a character is drawn: half- or full-width, in the 16-dot or the 32-dot layout.
enum class CharacterKind { kChar16, kWideChar16, kChar32, kWideChar32 };

// The glyph a character is drawn with: the font's code and the packing. None for the blanks of
// the 32-dot layout, which leave their cleared cells as they are.
struct GlyphOfCharacter {
  GlyphShape shape;
  uint16_t code;
};
std::optional<GlyphOfCharacter> GlyphOf(CharacterKind kind, uint16_t code);

// A glyph of a font ready to be placed, or why it cannot be drawn.
struct ShapedGlyph {
  GlyphResult result = GlyphDone;
  PackedColumns columns;
};
ShapedGlyph ShapeGlyph(FontObject* font, GlyphOfCharacter glyph);

// Draws one character of a kind into its cells.
GlyphResult Rasterize(CharacterKind kind, FontObject* font, uint16_t code, uint16_t cell,
                      std::span<ColumnWord> text);

// Draws one character into its cells of the text area. No font (a released one), or a font
// that cannot deliver outlines, gives GlyphUnavailable; a glyph wider or taller than its cell
// gives GlyphTooLarge. Either way the cells stay as they were, and the caller releases the font.
// Half-width in the 16-dot layout: one 8-column cell, at most 16 x 16 pixels.
GlyphResult RasterizeChar16(FontObject* font, uint16_t code, uint16_t cell,
                            std::span<ColumnWord> text);
// Full-width in the 16-dot layout: two cells.
GlyphResult RasterizeWideChar16(FontObject* font, uint16_t code, uint16_t cell,
                                std::span<ColumnWord> text);
// The 32-dot layout, at most 32 x 32 pixels; the blank (0x20, or the full-width 0x8140) is
// drawn by leaving the cleared cells as they are.
GlyphResult RasterizeChar32(FontObject* font, uint16_t code, uint16_t cell,
                            std::span<ColumnWord> text);
GlyphResult RasterizeWideChar32(FontObject* font, uint16_t code, uint16_t cell,
                                std::span<ColumnWord> text);

}  // namespace ledboard
