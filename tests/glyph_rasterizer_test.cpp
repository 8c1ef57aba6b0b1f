#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "text/glyph_packer.h"

namespace ledboard::testing {
namespace {

class GlyphRasterizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.glyphs.ascent = 14;
    board.Make();
  }
  ColumnWord Word(uint32_t i) { return board.State().columns[i]; }
  // Whether dot row r of 16-dot column k is lit.
  bool Lit16(uint32_t k, int r) { return (Word(k) >> (15 - r)) & 1; }
  FakeBoard board;
};

TEST_F(GlyphRasterizerTest, ABoxOfSixteenIsDrawnAndSeventeenIsRefused) {
  board.glyphs.SetGlyph(0x82A0, BoxGlyph(16, 16, 0, 14));
  EXPECT_EQ(board.dialog->RasterizeWideChar16(0x82A0, 0), GlyphDone);
  for (uint32_t k = 48; k < 64; ++k) EXPECT_EQ(Word(k), 0xFFFF) << k;
  EXPECT_EQ(Word(64), 0);

  board.State().columns[72] = 0x1234;
  FakeGlyph wide = BoxGlyph(17, 10, 0, 14);
  board.glyphs.SetGlyph('W', wide);
  EXPECT_EQ(board.dialog->RasterizeChar16('W', 3), GlyphTooLarge);
  EXPECT_EQ(Word(72), 0x1234);  // the cell as it was
  EXPECT_EQ(board.State().font16.Get(), nullptr);
  // Released: every further call fails until the font is made again.
  EXPECT_EQ(board.dialog->RasterizeChar16('A', 3), GlyphUnavailable);
  EXPECT_EQ(board.dialog->RasterizeWideChar16(0x82A0, 3), GlyphUnavailable);
  EXPECT_EQ(board.dialog->RasterizeChar32('A', 0), GlyphDone);  // other fonts are untouched
}

TEST_F(GlyphRasterizerTest, RowsOutsideTheLineAreDropped) {
  // topRow 10 with 12 rows: the first 6 rows show on dot rows 10 to 15.
  board.glyphs.SetGlyph('T', BoxGlyph(8, 12, 0, 4));
  board.dialog->RasterizeChar16('T', 0);
  EXPECT_EQ(Word(48), 0x003F);
  // topRow -1: the first bitmap row is lost, the rest starts at row 0.
  FakeGlyph g;
  g.originY = 15;
  g.rows = {"#.......", ".#......", "..#....."};
  board.glyphs.SetGlyph('U', g);
  board.dialog->RasterizeChar16('U', 1);
  EXPECT_TRUE(Lit16(57, 0));
  EXPECT_TRUE(Lit16(58, 1));
  EXPECT_EQ(Word(56), 0);
}

TEST_F(GlyphRasterizerTest, TheTopRowIsTheAscentMinusTheOriginAndPixelsBeyondThePackedWidthDrop) {
  FakeGlyph g;
  g.originY = 12;  // ascent 14: starts on dot row 2
  g.rows = {"#########."};
  board.glyphs.SetGlyph('X', g);
  board.dialog->RasterizeChar16('X', 0);
  for (uint32_t k = 48; k < 56; ++k) EXPECT_TRUE(Lit16(k, 2));
  EXPECT_EQ(Word(56), 0);  // pixel 8 dropped in an 8-column cell
}

TEST_F(GlyphRasterizerTest, ANegativeOriginCombinesWithThePreviousCell) {
  board.glyphs.SetGlyph('A', BoxGlyph(8, 1, 0, 14));  // row 0 of cell 0
  FakeGlyph b;
  b.originX = -2;
  b.originY = 14;
  b.rows = {"#.......", "#......."};  // rows 0 and 1, two columns left of cell 1
  board.glyphs.SetGlyph('B', b);
  board.dialog->RasterizeChar16('A', 0);
  board.dialog->RasterizeChar16('B', 1);
  EXPECT_EQ(Word(54), 0xC000);  // A's dot stays lit, B's row 1 joins it
  EXPECT_EQ(Word(53), 0x8000);
  EXPECT_EQ(Word(56), 0);
}

TEST_F(GlyphRasterizerTest, BlankShortcutsCallNothingAndTouchNothing) {
  board.State().columns[96] = 0x7777;
  const int calls = board.glyphs.glyphCalls;
  EXPECT_EQ(board.dialog->RasterizeChar32(0x20, 0), GlyphDone);
  EXPECT_EQ(board.dialog->RasterizeWideChar32(0x8140, 0), GlyphDone);
  EXPECT_EQ(board.glyphs.glyphCalls, calls);
  EXPECT_EQ(Word(96), 0x7777);
  // The 16-dot blank is drawn: it asks the font and clears its cell.
  board.State().columns[48] = 0xFFFF;
  EXPECT_EQ(board.dialog->RasterizeChar16(0x20, 0), GlyphDone);
  EXPECT_GT(board.glyphs.glyphCalls, calls);
  EXPECT_EQ(Word(48), 0);
}

TEST_F(GlyphRasterizerTest, TheMatrixIsTheIdentity) {
  board.dialog->RasterizeChar32('A', 0);
  std::vector<Mat2> m = board.glyphs.Matrices();
  ASSERT_FALSE(m.empty());
  EXPECT_EQ(m.back().eM11, 65536);
  EXPECT_EQ(m.back().eM22, 65536);
  EXPECT_EQ(m.back().eM12, 0);
  EXPECT_EQ(m.back().eM21, 0);
  EXPECT_EQ(ToFixed(-0.5), -32768);
  EXPECT_EQ(ToFixed(1.0 / 65536 * 1.5), 1);  // truncated toward zero
}

TEST(GlyphPackerTest, ThirtyTwoDotGlyphsCrossIntoTheLowerWordAtRowSixteen) {
  std::vector<ColumnWord> columns(kColumnWords, 0);
  std::vector<uint8_t> bitmap(10 * 4, 0);
  for (int r = 0; r < 10; ++r) bitmap[r * 4] = 0x80;  // column 0 of every row
  PackGlyph32(columns.data(), bitmap.data(), bitmap.size(), 10, 0, 12, 0);
  EXPECT_EQ(columns[96], 0x000F);  // rows 12 to 15
  EXPECT_EQ(columns[97], 0xFC00);  // rows 16 to 21
  EXPECT_EQ(columns[98], 0);
}

TEST(GlyphPackerTest, MissingRowsLightNothingButTheCellIsCleared) {
  std::vector<ColumnWord> columns(kColumnWords, 0xFFFF);
  PackGlyph8(columns.data(), nullptr, 0, 16, 0, 0, 2);
  for (uint32_t k = 64; k < 72; ++k) EXPECT_EQ(columns[k], 0);
  EXPECT_EQ(columns[72], 0xFFFF);
  EXPECT_EQ(columns[63], 0xFFFF);
}

}  // namespace
}  // namespace ledboard::testing
