#include "text/glyph_packer.h"

#include <algorithm>

namespace ledboard {
namespace {

bool PixelSet(const GlyphBitmap& g, int row, int p) {
  const std::size_t at = static_cast<std::size_t>(row) * g.stride + p / 8;
  return static_cast<uint32_t>(p) < g.stride * 8 && at < g.bits.size() &&
         (g.bits[at] >> (7 - p % 8) & 1);
}

void ClearWords(std::span<ColumnWord> text, uint32_t first, uint32_t count) {
  const uint32_t end = std::min<std::size_t>(std::size_t{first} + count, text.size());
  if (first < end) std::fill(text.begin() + first, text.begin() + end, 0);
}

// 16-dot line: column k is word k, row r is bit 15 - r.
void Pack16Dot(std::span<ColumnWord> text, const GlyphBitmap& g, int32_t topRow,
               uint32_t firstColumn, int packWidth) {
  ClearWords(text, firstColumn, static_cast<uint32_t>(packWidth));
  const int64_t size = static_cast<int64_t>(text.size());
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 15) continue;
    for (int p = 0; p < packWidth; ++p) {
      if (!PixelSet(g, static_cast<int>(i), p)) continue;
      const int64_t k = int64_t{firstColumn} + g.originX + p;
      if (k < 0 || k >= size) continue;
      text[k] = static_cast<ColumnWord>(text[k] | (1u << (15 - r)));
    }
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
  for (uint32_t i = 0; i < g.height; ++i) {
    const int64_t r = int64_t{topRow} + i;
    if (r < 0 || r > 31) continue;
    for (int p = 0; p < 32; ++p) {
      if (!PixelSet(g, static_cast<int>(i), p)) continue;
      const int64_t k = int64_t{firstColumn} + g.originX + p;
      if (k < 0 || 2 * k + 1 >= size) continue;
      ColumnWord& w = r < 16 ? text[2 * k] : text[2 * k + 1];
      const int bit = r < 16 ? static_cast<int>(15 - r) : static_cast<int>(31 - r);
      w = static_cast<ColumnWord>(w | (1u << bit));
    }
  }
}

}  // namespace ledboard
