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

constexpr int WidthOf(GlyphShape shape) {
  return shape == GlyphShape::kHalf16 ? 8 : shape == GlyphShape::kWide16 ? 16 : 32;
}

}  // namespace

PackedColumns PackColumns(const GlyphBitmap& g, int32_t topRow, GlyphShape shape) {
  PackedColumns packed;
  packed.originX = g.originX;
  const int width = WidthOf(shape);
  const int lines = shape == GlyphShape::kFull32 ? 32 : 16;
  const uint32_t mask = width < 32 ? ~(~0u >> width) : ~0u;
  uint32_t any = 0;
  uint32_t* columns = packed.columns;
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r >= lines) continue;
    columns[r] = RowBits(g, i) & mask;
    any |= columns[r];
  }
  if (any == 0) return packed;
  Transpose32(columns);
  packed.blank = false;
  return packed;
}

void PlaceColumns(std::span<ColumnWord> text, const PackedColumns& packed, GlyphShape shape,
                  uint16_t cell) {
  const int width = WidthOf(shape);
  ColumnWord* words = text.data();
  if (shape == GlyphShape::kFull32) {
    // Each column is two words: rows 0 to 15, then rows 16 to 31, the top row in the high bit.
    const uint32_t firstColumn = 48u + 16u * cell;
    ClearWords(text, 2 * firstColumn, 64);
    if (packed.blank) return;
    const int64_t first = int64_t{firstColumn} + packed.originX;
    const int64_t columns = static_cast<int64_t>(text.size()) / 2;
    for (int p = 0; p < width; ++p) {
      const uint32_t c = packed.columns[p];
      if (c == 0 || first + p < 0 || first + p >= columns) continue;
      ColumnWord* pair = words + 2 * (first + p);
      pair[0] = static_cast<ColumnWord>(pair[0] | (c >> 16));
      pair[1] = static_cast<ColumnWord>(pair[1] | (c & 0xFFFFu));
    }
    return;
  }
  // 16-dot line: column k is word k, row r is bit 15 - r.
  const uint32_t firstColumn = 48u + 8u * cell;
  ClearWords(text, firstColumn, static_cast<uint32_t>(width));
  if (packed.blank) return;
  const int64_t first = int64_t{firstColumn} + packed.originX;
  const auto columns = static_cast<int64_t>(text.size());
  for (int p = 0; p < width; ++p) {
    const uint32_t c = packed.columns[p];
    if (c == 0 || first + p < 0 || first + p >= columns) continue;
    ColumnWord& w = words[first + p];
    w = static_cast<ColumnWord>(w | (c >> 16));
  }
}

void PackGlyph8(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                uint16_t cell) {
  PlaceColumns(text, PackColumns(glyph, topRow, GlyphShape::kHalf16), GlyphShape::kHalf16, cell);
}

void PackGlyph16(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                 uint16_t cell) {
  PlaceColumns(text, PackColumns(glyph, topRow, GlyphShape::kWide16), GlyphShape::kWide16, cell);
}

void PackGlyph32(std::span<ColumnWord> text, const GlyphBitmap& glyph, int32_t topRow,
                 uint16_t cell) {
  PlaceColumns(text, PackColumns(glyph, topRow, GlyphShape::kFull32), GlyphShape::kFull32, cell);
}

}  // namespace ledboard
