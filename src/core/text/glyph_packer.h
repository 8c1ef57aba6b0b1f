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

// The three ways a glyph is packed: into one 8-column cell of a 16-dot line, into two such
// cells, or into two 16-column cells of a 32-dot line.
enum class GlyphShape { kHalf16, kWide16, kFull32 };

// A glyph's pixels as a packer places them, made once and placed at any cell: column p (0 to
// the shape's width - 1) lies at the cell's first column + originX + p, the line's top row in
// bit 31. Blank when no pixel of it is lit on the line.
struct PackedColumns {
  int32_t originX = 0;
  bool blank = true;
  uint32_t columns[32] = {};
};
PackedColumns PackColumns(const GlyphBitmap& glyph, int32_t topRow, GlyphShape shape);
// What the packers do with the columns: clears the cells at `cell`, then ORs the columns in
// (those that fall off the text area are dropped).
void PlaceColumns(std::span<ColumnWord> text, const PackedColumns& packed, GlyphShape shape,
                  uint16_t cell);

}  // namespace ledboard
