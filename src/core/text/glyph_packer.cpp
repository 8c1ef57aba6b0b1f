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

// Calls lit(p) for every set pixel p (0 to width - 1) of a row's bits, left to right.
template <typename Lit>
void ForEachSet(uint32_t bits, int width, Lit&& lit) {
  if (width < 32) bits &= ~(~0u >> width);
  while (bits != 0) {
    const int p = __builtin_clz(bits);
    bits &= ~(0x80000000u >> p);
    lit(p);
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

// 16-dot line: column k is word k, row r is bit 15 - r.
void Pack16Dot(std::span<ColumnWord> text, const GlyphBitmap& g, int32_t topRow,
               uint32_t firstColumn, int packWidth) {
  ClearWords(text, firstColumn, static_cast<uint32_t>(packWidth));
  const int64_t size = static_cast<int64_t>(text.size());
  ColumnWord* words = text.data();
  const int64_t first = int64_t{firstColumn} + g.originX;
  const uint32_t inside = PixelsInside(first, size, packWidth);
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 15) continue;
    const auto bit = static_cast<ColumnWord>(1u << (15 - r));
    ForEachSet(RowBits(g, i) & inside, packWidth, [&](int p) {
      ColumnWord& w = words[first + p];
      w = static_cast<ColumnWord>(w | bit);
    });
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
  const int64_t size = static_cast<int64_t>(text.size());
  ColumnWord* words = text.data();
  const int64_t first = int64_t{firstColumn} + g.originX;
  const uint32_t inside = PixelsInside(first, size / 2, 32);
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 31) continue;
    const int64_t half = r < 16 ? 0 : 1;
    const auto bit = static_cast<ColumnWord>(1u << (r < 16 ? 15 - r : 31 - r));
    ForEachSet(RowBits(g, i) & inside, 32, [&](int p) {
      ColumnWord& w = words[2 * (first + p) + half];
      w = static_cast<ColumnWord>(w | bit);
    });
  }
}

}  // namespace ledboard
