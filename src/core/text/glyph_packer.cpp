#include "text/glyph_packer.h"

#include <algorithm>
#include <cstring>

namespace ledboard {
namespace {

// The first 32 pixels of a bitmap row, leftmost in the high bit; rows and bytes beyond the
// bitmap are unlit.
uint32_t RowBits(const GlyphBitmap& g, uint32_t row) {
  const std::size_t at = static_cast<std::size_t>(row) * g.stride;
  const std::size_t size = g.bits.size();
  const uint8_t* data = g.bits.data();
  uint32_t bits = 0;
  for (uint32_t b = 0; b < 4; ++b) {
    bits <<= 8;
    if (b < g.stride && at + b < size) bits |= data[at + b];
  }
  return bits;
}

void ClearWords(std::span<ColumnWord> text, uint32_t first, uint32_t count) {
  const std::size_t end = std::min<std::size_t>(std::size_t{first} + count, text.size());
  if (first < end) std::memset(text.data() + first, 0, sizeof(ColumnWord) * (end - first));
}

// Turns 32 rows of 32 pixels (leftmost in the high bit) into 32 columns of 32 rows (the top
// row in the high bit): a whole glyph is packed in a few word operations, not pixel by pixel.
void Transpose32(uint32_t a[32]) {
  uint32_t m = 0x0000FFFFu;
  for (int j = 16; j != 0; j >>= 1, m ^= m << j) {
    for (int k = 0; k < 32; k = (k + j + 1) & ~j) {
      const uint32_t t = (a[k] ^ (a[k + j] >> j)) & m;
      a[k] ^= t;
      a[k + j] ^= t << j;
    }
  }
}

// The pixels p (0 to width - 1, leftmost in the high bit) whose column first + p lies in
// 0 to columns - 1: the rest of a glyph's row falls off the buffer.
uint32_t PixelsInside(int64_t first, int64_t columns, int width) {
  uint32_t mask = 0;
  for (int p = 0; p < width; ++p) {
    if (first + p >= 0 && first + p < columns) mask |= 0x80000000u >> p;
  }
  return mask;
}

// The glyph's columns on a line of `lines` rows: bit 31 - r of column p is pixel p of line row
// r (the glyph's row r - topRow), for the pixels the mask lets in. False when no pixel is lit
// (a blank, a glyph off the line): there is nothing to pack.
bool GlyphColumns(const GlyphBitmap& g, int32_t topRow, int lines, uint32_t mask,
                  uint32_t columns[32]) {
  uint32_t any = 0;
  for (int r = 0; r < 32; ++r) columns[r] = 0;
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r >= lines) continue;
    columns[r] = RowBits(g, i) & mask;
    any |= columns[r];
  }
  if (any == 0) return false;
  Transpose32(columns);
  return true;
}

// 16-dot line: column k is word k, row r is bit 15 - r.
void Pack16Dot(std::span<ColumnWord> text, const GlyphBitmap& g, int32_t topRow,
               uint32_t firstColumn, int packWidth) {
  ClearWords(text, firstColumn, static_cast<uint32_t>(packWidth));
  const int64_t first = int64_t{firstColumn} + g.originX;
  const uint32_t width = packWidth < 32 ? ~(~0u >> packWidth) : ~0u;
  uint32_t columns[32];
  const uint32_t inside = PixelsInside(first, static_cast<int64_t>(text.size()), packWidth);
  if (!GlyphColumns(g, topRow, 16, inside & width, columns)) return;
  ColumnWord* words = text.data();
  for (int p = 0; p < packWidth; ++p) {
    if (columns[p] == 0) continue;
    ColumnWord& w = words[first + p];
    w = static_cast<ColumnWord>(w | (columns[p] >> 16));
  }
}

}  // namespace

void PackGlyph8(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                uint16_t cell) {
  Pack16Dot(text, glyph, topRow, 48u + 8u * cell, 8);
}

void PackGlyph16(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                 uint16_t cell) {
  Pack16Dot(text, glyph, topRow, 48u + 8u * cell, 16);
}

void PackGlyph32(std::span<ColumnWord> text, const GlyphBitmap& g, int32_t topRow, uint16_t cell) {
  const uint32_t firstColumn = 48u + 16u * cell;
  ClearWords(text, 2 * firstColumn, 64);
  const int64_t first = int64_t{firstColumn} + g.originX;
  uint32_t columns[32];
  const uint32_t inside = PixelsInside(first, static_cast<int64_t>(text.size()) / 2, 32);
  if (!GlyphColumns(g, topRow, 32, inside, columns)) return;
  // Each column is two words: rows 0 to 15, then rows 16 to 31, the top row in the high bit.
  ColumnWord* words = text.data();
  for (int p = 0; p < 32; ++p) {
    if (columns[p] == 0) continue;
    ColumnWord* pair = words + 2 * (first + p);
    pair[0] = static_cast<ColumnWord>(pair[0] | (columns[p] >> 16));
    pair[1] = static_cast<ColumnWord>(pair[1] | (columns[p] & 0xFFFFu));
  }
}

}  // namespace ledboard
