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

// 16-dot line: column k is word k, row r is bit 15 - r.
void Pack16Dot(std::span<ColumnWord> text, const GlyphBitmap& g, int32_t topRow,
               uint32_t firstColumn, int packWidth) {
  ClearWords(text, firstColumn, static_cast<uint32_t>(packWidth));
  const int64_t size = static_cast<int64_t>(text.size());
  ColumnWord* words = text.data();
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 15) continue;
    const auto bit = static_cast<ColumnWord>(1u << (15 - r));
    ForEachSet(RowBits(g, i), packWidth, [&](int p) {
      const int64_t k = int64_t{firstColumn} + g.originX + p;
      if (k >= 0 && k < size) words[k] = static_cast<ColumnWord>(words[k] | bit);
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
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 31) continue;
    const int64_t half = r < 16 ? 0 : 1;
    const auto bit = static_cast<ColumnWord>(1u << (r < 16 ? 15 - r : 31 - r));
    ForEachSet(RowBits(g, i), 32, [&](int p) {
      const int64_t k = int64_t{firstColumn} + g.originX + p;
      if (k < 0 || 2 * k + 1 >= size) return;
      ColumnWord& w = words[2 * k + half];
      w = static_cast<ColumnWord>(w | bit);
    });
  }
}

}  // namespace ledboard
