#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "text/glyph_rasterizer.h"

namespace ledboard::testing {
namespace {

// The glyph rasterisers and layouts on the installed fonts (the defaults need a Japanese
// gothic font).
class RealFontTest : public ::testing::Test {
 protected:
  // Columns [first, last] and rows [top, bottom] that hold lit dots, in 16-dot words.
  struct Extent {
    int first = 1 << 30, last = -1, top = 99, bottom = -1;
  };
  Extent Extent16(uint32_t from, uint32_t to) {
    Extent e;
    for (uint32_t k = from; k < to; ++k) {
      for (int r = 0; r < 16; ++r) {
        if ((text[k] >> (15 - r)) & 1) {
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
  std::shared_ptr<FontObject> font16 = glyphs.CreateFont(DefaultLogFont(-16));
  std::shared_ptr<FontObject> font32 = glyphs.CreateFont(DefaultLogFont(-32));
  std::vector<ColumnWord> text = std::vector<ColumnWord>(kTextAreaWords, 0);
};

TEST_F(RealFontTest, ALetterLandsInsideItsSixteenDotCell) {
  ASSERT_EQ(RasterizeChar16(font16.get(), 'A', 0, text), GlyphDone);
  Extent e = Extent16(0, 200);
  EXPECT_GE(e.first, 48);
  EXPECT_LE(e.last, 55);
  EXPECT_GE(e.top, 0);
  EXPECT_LE(e.bottom, 15);
  EXPECT_GE(e.bottom - e.top, 8);  // a capital, not a speck
}

TEST_F(RealFontTest, ALetterAndAKanjiFitTheThirtyTwoDotLine) {
  ASSERT_EQ(RasterizeChar32(font32.get(), 'A', 0, text), GlyphDone);
  ASSERT_EQ(RasterizeWideChar32(font32.get(), 0x8ABF, 1, text), GlyphDone);  // 漢
  int litA = 0;
  int litKanji = 0;
  for (uint32_t w = 0; w < 400; ++w) {
    const int bits = __builtin_popcount(text[w]);
    if (w >= 96 && w < 128)
      litA += bits;
    else if (w >= 128 && w < 192)
      litKanji += bits;
    else
      EXPECT_EQ(text[w], 0) << w;
  }
  EXPECT_GT(litA, 20);
  EXPECT_GT(litKanji, 60);
}

TEST_F(RealFontTest, ACodeTheFontLacksIsDrawnAsItsMissingGlyph) {
  EXPECT_EQ(RasterizeWideChar32(font32.get(), 0x8540, 0, text), GlyphDone);  // unassigned in 932
}

// The board's parts with the real glyph source in place of the fake one.
class RealFontBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { p.strips.Build(); }
  FakeBoard f;
  FreetypeGlyphSource glyphs;
  BoardParts p{
      Platform{f.window, f.clock, f.store, glyphs, f.dialogs, f.files, f.inlineThreads, f.codec}};
};

TEST_F(RealFontBoardTest, JapaneseAndLatinTextLayOutWithoutAWarning) {
  const std::string text = Sjis("Hello 電光掲示板 ｶﾀｶﾅ　ＡＢＣ") + "\r\n";
  p.stage.Layout(LayoutKind::kStandard, text);
  p.stage.Layout(LayoutKind::kSplit, text);
  EXPECT_TRUE(f.window.Boxes().empty());
}

TEST_F(RealFontBoardTest, TheClockOfTwelveThirtyFourSitsInTheMiddle) {
  f.clock.Set(2026, 5, 1, 12, 34, 0);
  p.clockPicture.Show();
  int lit = 0;
  for (int col = 0; col < 48; ++col) {
    for (int row = 0; row < 32; ++row) {
      const ColumnWord w = row < 16 ? p.columns.Word(2 * col) : p.columns.Word(2 * col + 1);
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
