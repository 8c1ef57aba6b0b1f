#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "platform/freetype_glyph_source.h"

namespace ledboard::testing {
namespace {

// The board on the installed fonts (the defaults need a Japanese gothic font).
class RealFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform platform{board.window,  board.clock, board.store,        glyphs,
                      board.dialogs, board.files, board.inlineThreads};
    board.dialog = std::make_unique<DisplayDialog>(platform);
  }
  // Columns [first, last] and rows [top, bottom] that hold lit dots, in 16-dot words.
  struct Extent {
    int first = 1 << 30, last = -1, top = 99, bottom = -1;
  };
  Extent Extent16(uint32_t from, uint32_t to) {
    Extent e;
    for (uint32_t k = from; k < to; ++k) {
      for (int r = 0; r < 16; ++r) {
        if ((board.State().columns[k] >> (15 - r)) & 1) {
          e.first = std::min<int>(e.first, k);
          e.last = std::max<int>(e.last, k);
          e.top = std::min(e.top, r);
          e.bottom = std::max(e.bottom, r);
        }
      }
    }
    return e;
  }
  FreetypeGlyphSource glyphs;
  FakeBoard board;
};

TEST_F(RealFontTest, ALetterLandsInsideItsSixteenDotCell) {
  ASSERT_EQ(board.dialog->RasterizeChar16('A', 0), GlyphDone);
  Extent e = Extent16(0, 200);
  EXPECT_GE(e.first, 48);
  EXPECT_LE(e.last, 55);
  EXPECT_GE(e.top, 0);
  EXPECT_LE(e.bottom, 15);
  EXPECT_GE(e.bottom - e.top, 8);  // a capital, not a speck
}

TEST_F(RealFontTest, ALetterAndAKanjiFitTheThirtyTwoDotLine) {
  ASSERT_EQ(board.dialog->RasterizeChar32('A', 0), GlyphDone);
  ASSERT_EQ(board.dialog->RasterizeWideChar32(0x8ABF, 1), GlyphDone);  // 漢
  const std::vector<ColumnWord>& c = board.State().columns;
  int litA = 0;
  int litKanji = 0;
  for (uint32_t w = 0; w < 400; ++w) {
    const int bits = __builtin_popcount(c[w]);
    if (w >= 96 && w < 128)
      litA += bits;
    else if (w >= 128 && w < 192)
      litKanji += bits;
    else
      EXPECT_EQ(c[w], 0) << w;
  }
  EXPECT_GT(litA, 20);
  EXPECT_GT(litKanji, 60);
}

TEST_F(RealFontTest, JapaneseAndLatinTextLayOutWithoutAWarning) {
  const std::string text = Sjis("Hello 電光掲示板 ｶﾀｶﾅ　ＡＢＣ") + "\r\n";
  PanelState& s = board.State();
  for (bool split : {false, true}) {
    std::copy(text.begin(), text.end(), s.textBuffer);
    s.textLength = static_cast<uint32_t>(text.size());
    split ? board.dialog->LayoutSplitText() : board.dialog->LayoutStandardText();
  }
  EXPECT_TRUE(board.window.Boxes().empty());
}

TEST_F(RealFontTest, ACodeTheFontLacksIsDrawnAsItsMissingGlyph) {
  EXPECT_EQ(board.dialog->RasterizeWideChar32(0x8540, 0), GlyphDone);  // unassigned in 932
  EXPECT_TRUE(board.window.Boxes().empty());
}

TEST_F(RealFontTest, TheClockOfTwelveThirtyFourSitsInTheMiddle) {
  board.clock.Set(2026, 5, 1, 12, 34, 0);
  board.dialog->ShowClock();
  const std::vector<ColumnWord>& c = board.State().columns;
  int lit = 0;
  for (int col = 0; col < 48; ++col) {
    for (int row = 0; row < 32; ++row) {
      const ColumnWord w = row < 16 ? c[2 * col] : c[2 * col + 1];
      if (!((w >> (row < 16 ? 15 - row : 31 - row)) & 1)) continue;
      ++lit;
      EXPECT_GE(col, 4);
      EXPECT_LE(col, 43);
      EXPECT_GE(row, 8);
      EXPECT_LE(row, 23);
    }
  }
  EXPECT_GT(lit, 40);
}

}  // namespace
}  // namespace ledboard::testing
