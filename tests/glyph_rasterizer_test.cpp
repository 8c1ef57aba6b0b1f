#include <gtest/gtest.h>

#include <random>

#include "fakes/fake_platform.h"
#include "text/glyph_packer.h"
#include "text/glyph_rasterizer.h"

namespace ledboard::testing {
namespace {

class GlyphRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override { glyphs.ascent = 14; }
  ColumnWord Word(uint32_t i) { return text[i]; }
  // Whether dot row r of 16-dot column k is lit.
  bool Lit16(uint32_t k, int r) { return (Word(k) >> (15 - r)) & 1; }
  FakeGlyphSource glyphs;
  std::shared_ptr<FontObject> font = glyphs.CreateFont(DefaultFontDescription(-16));
  std::vector<ColumnWord> text = std::vector<ColumnWord>(kTextAreaWords, 0);
};

TEST_F(GlyphRasterizerTest, ABoxOfSixteenIsDrawnAndSeventeenIsRefused) {
  glyphs.SetGlyph(0x82A0, BoxGlyph(16, 16, 0, 14));
  EXPECT_EQ(RasterizeWideChar16(font.get(), 0x82A0, 0, text), GlyphDone);
  for (uint32_t k = 48; k < 64; ++k) EXPECT_EQ(Word(k), 0xFFFF) << k;
  EXPECT_EQ(Word(64), 0);

  text[72] = 0x1234;
  glyphs.SetGlyph('W', BoxGlyph(17, 10, 0, 14));
  EXPECT_EQ(RasterizeChar16(font.get(), 'W', 3, text), GlyphTooLarge);
  EXPECT_EQ(Word(72), 0x1234);  // the cell as it was
  glyphs.SetGlyph('T', BoxGlyph(10, 17, 0, 14));
  EXPECT_EQ(RasterizeChar16(font.get(), 'T', 3, text), GlyphTooLarge);
  // A released font (none): every call fails; the 32-dot blanks need no font.
  EXPECT_EQ(RasterizeChar16(nullptr, 'A', 3, text), GlyphUnavailable);
  EXPECT_EQ(RasterizeWideChar16(nullptr, 0x82A0, 3, text), GlyphUnavailable);
  EXPECT_EQ(RasterizeChar32(nullptr, ' ', 0, text), GlyphDone);
}

TEST_F(GlyphRasterizerTest, AFontWithoutOutlinesIsUnavailable) {
  FakeGlyph none;
  none.unavailable = true;
  glyphs.SetGlyph('A', none);
  EXPECT_EQ(RasterizeChar32(font.get(), 'A', 0, text), GlyphUnavailable);
}

TEST_F(GlyphRasterizerTest, RowsOutsideTheLineAreDropped) {
  // topRow 10 with 12 rows: the first 6 rows show on dot rows 10 to 15.
  glyphs.SetGlyph('T', BoxGlyph(8, 12, 0, 4));
  RasterizeChar16(font.get(), 'T', 0, text);
  EXPECT_EQ(Word(48), 0x003F);
  // topRow -1: the first bitmap row is lost, the rest starts at row 0.
  FakeGlyph g;
  g.originY = 15;
  g.rows = {"#.......", ".#......", "..#....."};
  glyphs.SetGlyph('U', g);
  RasterizeChar16(font.get(), 'U', 1, text);
  EXPECT_TRUE(Lit16(57, 0));
  EXPECT_TRUE(Lit16(58, 1));
  EXPECT_EQ(Word(56), 0);
}

TEST_F(GlyphRasterizerTest, TheTopRowIsTheAscentMinusTheOriginAndPixelsBeyondThePackedWidthDrop) {
  FakeGlyph g;
  g.originY = 12;  // ascent 14: starts on dot row 2
  g.rows = {"#########."};
  glyphs.SetGlyph('X', g);
  RasterizeChar16(font.get(), 'X', 0, text);
  for (uint32_t k = 48; k < 56; ++k) EXPECT_TRUE(Lit16(k, 2));
  EXPECT_EQ(Word(56), 0);  // pixel 8 dropped in an 8-column cell
}

TEST_F(GlyphRasterizerTest, ANegativeOriginCombinesWithThePreviousCell) {
  glyphs.SetGlyph('A', BoxGlyph(8, 1, 0, 14));  // row 0 of cell 0
  FakeGlyph b;
  b.originX = -2;
  b.originY = 14;
  b.rows = {"#.......", "#......."};  // rows 0 and 1, two columns left of cell 1
  glyphs.SetGlyph('B', b);
  RasterizeChar16(font.get(), 'A', 0, text);
  RasterizeChar16(font.get(), 'B', 1, text);
  EXPECT_EQ(Word(54), 0xC000);  // A's dot stays lit, B's row 1 joins it
  EXPECT_EQ(Word(53), 0x8000);
  EXPECT_EQ(Word(56), 0);
}

TEST_F(GlyphRasterizerTest, BlankShortcutsCallNothingAndTouchNothing) {
  text[96] = 0x7777;
  const int calls = glyphs.glyphCalls;
  EXPECT_EQ(RasterizeChar32(font.get(), 0x20, 0, text), GlyphDone);
  EXPECT_EQ(RasterizeWideChar32(font.get(), 0x8140, 0, text), GlyphDone);
  EXPECT_EQ(glyphs.glyphCalls, calls);
  EXPECT_EQ(Word(96), 0x7777);
  // The 16-dot blank is drawn: it asks the font and clears its cell.
  text[48] = 0xFFFF;
  EXPECT_EQ(RasterizeChar16(font.get(), 0x20, 0, text), GlyphDone);
  EXPECT_GT(glyphs.glyphCalls, calls);
  EXPECT_EQ(Word(48), 0);
}

GlyphBitmap ColumnZero(uint32_t rows) {
  GlyphBitmap g;
  g.width = 1;
  g.height = rows;
  g.bits.assign(std::size_t{rows} * g.stride, 0);
  for (uint32_t r = 0; r < rows; ++r) g.bits[r * g.stride] = 0x80;  // column 0 of every row
  return g;
}

TEST(GlyphPackerTest, ThirtyTwoDotGlyphsCrossIntoTheLowerWordAtRowSixteen) {
  std::vector<ColumnWord> columns(kTextAreaWords, 0);
  PackGlyph32(columns, ColumnZero(10), 12, 0);
  EXPECT_EQ(columns[96], 0x000F);  // rows 12 to 15
  EXPECT_EQ(columns[97], 0xFC00);  // rows 16 to 21
  EXPECT_EQ(columns[98], 0);
}

TEST(GlyphPackerTest, MissingRowsLightNothingButTheCellIsCleared) {
  std::vector<ColumnWord> columns(kTextAreaWords, 0xFFFF);
  GlyphBitmap empty;
  empty.height = 16;
  PackGlyph8(columns, empty, 0, 2);
  for (uint32_t k = 64; k < 72; ++k) EXPECT_EQ(columns[k], 0);
  EXPECT_EQ(columns[72], 0xFFFF);
  EXPECT_EQ(columns[63], 0xFFFF);
}

TEST(GlyphPackerTest, DotsPastTheEndOfTheTextAreaAreDropped) {
  std::vector<ColumnWord> columns(100, 0);
  PackGlyph32(columns, ColumnZero(4), 0, 2);  // cell 2 starts past word 100
  EXPECT_EQ(columns, std::vector<ColumnWord>(100, 0));
}

// The packers against the plain rule, pixel by pixel, on random glyphs: any size up to 40
// pixels and rows (past what a word holds), any origin and top row, bitmaps shorter than their
// height, cells at both ends of a short buffer.
TEST(GlyphPackerTest, EveryPackerMatchesThePixelRuleOnRandomGlyphs) {
  std::mt19937 random(20261220);
  struct Packer {
    GlyphPacker pack;
    int width, lines, columnsPerCell;
  };
  const Packer packers[] = {
      {PackGlyph8, 8, 16, 8}, {PackGlyph16, 16, 16, 8}, {PackGlyph32, 32, 32, 16}};
  for (int round = 0; round < 3000; ++round) {
    const Packer& k = packers[round % 3];
    GlyphBitmap g;
    g.width = random() % 41;
    g.height = random() % 41;
    g.originX = static_cast<int32_t>(random() % 12) - 4;
    g.stride = 4 * (1 + random() % 2);
    const uint32_t rowsHeld = g.height == 0 ? 0 : random() % (g.height + 1);
    g.bits.resize(std::size_t{rowsHeld} * g.stride);
    for (uint8_t& b : g.bits) b = static_cast<uint8_t>(random());
    const int32_t topRow = static_cast<int32_t>(random() % 44) - 8;
    const std::size_t size = 48 * 2 + 200;  // a short buffer: the last cells run off its end
    const auto cell = static_cast<uint16_t>(random() % 12);
    std::vector<ColumnWord> packed(size, 0xA5A5);
    k.pack(packed, g, topRow, cell);
    std::vector<ColumnWord> expected(size, 0xA5A5);
    const int64_t firstColumn = 48 + int64_t{k.columnsPerCell} * cell;
    const int wordsPerColumn = k.lines / 16;
    for (int64_t w = firstColumn * wordsPerColumn;
         w < (firstColumn + k.width) * wordsPerColumn && w < static_cast<int64_t>(size); ++w) {
      expected[w] = 0;
    }
    for (uint32_t i = 0; i < rowsHeld; ++i) {
      const int64_t r = int64_t{topRow} + i;
      if (r < 0 || r >= k.lines) continue;
      for (int p = 0; p < k.width && p < 32; ++p) {
        const std::size_t byte = std::size_t{i} * g.stride + p / 8;
        if (p / 8 >= static_cast<int>(g.stride) || !(g.bits[byte] & (0x80 >> (p % 8)))) continue;
        const int64_t column = firstColumn + g.originX + p;
        const int64_t word = column * wordsPerColumn + (r < 16 ? 0 : 1);
        if (column < 0 || word >= static_cast<int64_t>(size)) continue;
        expected[word] = static_cast<ColumnWord>(expected[word] | (1u << (15 - r % 16)));
      }
    }
    ASSERT_EQ(packed, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace ledboard::testing
