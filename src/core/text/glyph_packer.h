#pragma once

#include <cstdint>
#include <span>

#include "panel/column_buffer.h"
#include "platform/glyph_source.h"

namespace ledboard {

// Packers: clear the columns of the glyph's cells in the text area, then OR the glyph's set
// pixels into the dots at (first column of cell + originX + p, topRow + i). Rows beyond the
// bitmap's bytes light nothing; dots outside the line are dropped.
// One 16-dot cell (8 columns, 8 pixels a row).
void PackGlyph8(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                uint16_t cell);
// Two 16-dot cells (16 columns, 16 pixels a row).
void PackGlyph16(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                 uint16_t cell);
// Two 32-dot cells (32 columns of two words, 32 pixels a row).
void PackGlyph32(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                 uint16_t cell);

using GlyphPacker = void (*)(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                             uint16_t cell);

}  // namespace ledboard
