#pragma once

#include <cstddef>
#include <cstdint>

#include "app/panel_state.h"

namespace ledboard {

// Packers: clear the columns of the glyph's cells, then OR the glyph's set pixels into the dots
// at (first column of cell + originX + p, topRow + i). Rows are 4 bytes each, leftmost pixel in
// the high bit; rows beyond bitmapBytes light nothing. Dots outside the line are dropped.
// One 16-dot cell (8 columns, 8 pixels a row).
void PackGlyph8(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes, uint16_t rows,
                int32_t originX, int32_t topRow, uint16_t cell);
// Two 16-dot cells (16 columns, 16 pixels a row).
void PackGlyph16(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes, uint16_t rows,
                 int32_t originX, int32_t topRow, uint16_t cell);
// Two 32-dot cells (32 columns of two words, 32 pixels a row).
void PackGlyph32(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes, uint16_t rows,
                 int32_t originX, int32_t topRow, uint16_t cell);

using GlyphPacker = void (*)(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes,
                             uint16_t rows, int32_t originX, int32_t topRow, uint16_t cell);

// x * 65536 truncated toward zero.
int32_t ToFixed(double x);

}  // namespace ledboard
