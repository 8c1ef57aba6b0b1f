/*
 * Turns one-bit glyph bitmaps into the panel's column words, in which the highest bit is the top
 * dot. The 8 and 16 pixel packers share one routine with a word per column; the 32-dot packer uses
 * two words per column, upper half first. Both clear the glyph's cells first and then test each
 * pixel against the bitmap and the text area.
 */
#include "text/glyph_packer.h"

#include <algorithm>

namespace ledboard {
namespace {

bool PixelSet(const uint8_t* bitmap, std::size_t bitmapBytes, int row, int p) {
  // Pixel 10 of row 2 is in byte 2 * 4 + 1 = 9, at bit 7 - 2 = 5.
  std::size_t at = static_cast<std::size_t>(row) * 4 + p / 8;
  return at < bitmapBytes && (bitmap[at] >> (7 - p % 8) & 1);
}

void ClearWords(ColumnWord* columns, uint32_t first, uint32_t count) {
  uint32_t end = std::min<uint32_t>(first + count, kTextAreaWords);
  if (first < end) std::fill(columns + first, columns + end, 0);
}

// 16-dot line: column k is word k, row r is bit 15 - r.
void Pack16Dot(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes, uint16_t rows,
               int32_t originX, int32_t topRow, uint32_t firstColumn, int packWidth) {
  ClearWords(columns, firstColumn, static_cast<uint32_t>(packWidth));
  for (int i = 0; i < rows; ++i) {
    int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 15) continue;
    for (int p = 0; p < packWidth; ++p) {
      if (!PixelSet(bitmap, bitmapBytes, i, p)) continue;
      int64_t k = int64_t{firstColumn} + originX + p;
      if (k < 0 || k >= kTextAreaWords) continue;
      // ORed in, because originX can push pixels past the glyph's own cells into columns that
      // already hold dots.
      columns[k] = static_cast<ColumnWord>(columns[k] | (1u << (15 - r)));
    }
  }
}

}  // namespace

void PackGlyph8(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes, uint16_t rows,
                int32_t originX, int32_t topRow, uint16_t cell) {
  // Text starts after 48 blank columns, so cell 3 begins at column 72.
  Pack16Dot(columns, bitmap, bitmapBytes, rows, originX, topRow, 48u + 8u * cell, 8);
}

void PackGlyph16(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes, uint16_t rows,
                 int32_t originX, int32_t topRow, uint16_t cell) {
  Pack16Dot(columns, bitmap, bitmapBytes, rows, originX, topRow, 48u + 8u * cell, 16);
}

void PackGlyph32(ColumnWord* columns, const uint8_t* bitmap, std::size_t bitmapBytes, uint16_t rows,
                 int32_t originX, int32_t topRow, uint16_t cell) {
  const uint32_t firstColumn = 48u + 16u * cell;
  // Two words per column: 64 words are the 32 columns of two cells.
  ClearWords(columns, 2 * firstColumn, 64);
  for (int i = 0; i < rows; ++i) {
    int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 31) continue;
    for (int p = 0; p < 32; ++p) {
      if (!PixelSet(bitmap, bitmapBytes, i, p)) continue;
      int64_t k = int64_t{firstColumn} + originX + p;
      if (k < 0 || 2 * k + 1 >= kTextAreaWords) continue;
      // Row 20 lies in the lower word, at bit 31 - 20 = 11.
      ColumnWord& w = r < 16 ? columns[2 * k] : columns[2 * k + 1];
      int bit = r < 16 ? static_cast<int>(15 - r) : static_cast<int>(31 - r);
      w = static_cast<ColumnWord>(w | (1u << bit));
    }
  }
}

int32_t ToFixed(double x) { return static_cast<int32_t>(x * 65536.0); }

}  // namespace ledboard
