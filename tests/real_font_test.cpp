#include <gtest/gtest.h>

#include <cstdint>

#include "cp932.h"
#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "playback/message_text.h"
#include "text/glyph_rasterizer.h"
#include "text/message_layout.h"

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
  std::shared_ptr<FontObject> font16 = glyphs.CreateFont(DefaultFontDescription(-16));
  std::shared_ptr<FontObject> font32 = glyphs.CreateFont(DefaultFontDescription(-32));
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

// A stored height past what FreeType will render at is a glyph too large for its cell, as any
// size that does not fit: the user is asked for another font instead of seeing a blank row.
TEST_F(RealFontTest, ASizeFreetypeRefusesIsAGlyphTooLarge) {
  for (const int32_t height : {-65536, INT32_MIN, INT32_MAX}) {
    FontDescription huge = DefaultFontDescription(-32);
    huge.lfHeight = height;
    const std::shared_ptr<FontObject> font = glyphs.CreateFont(huge);
    EXPECT_EQ(RasterizeChar32(font.get(), 'A', 0, text), GlyphTooLarge) << height;
    EXPECT_EQ(RasterizeChar16(font.get(), 'A', 0, text), GlyphTooLarge) << height;
  }
}

TEST_F(RealFontTest, ACodeTheFontLacksIsDrawnAsItsMissingGlyph) {
  EXPECT_EQ(RasterizeWideChar32(font32.get(), 0x8540, 0, text), GlyphDone);  // unassigned in 932
}

FontDescription FontOf(const char* face, int32_t height, int32_t weight = 400, uint8_t italic = 0,
                       uint8_t charset = kShiftJisCharset) {
  FontDescription f = DefaultFontDescription(height);
  std::memset(f.lfFaceName, 0, sizeof f.lfFaceName);
  std::strncpy(f.lfFaceName, face, sizeof f.lfFaceName - 1);
  f.lfWeight = weight;
  f.lfItalic = italic;
  f.lfCharSet = charset;
  return f;
}

// The dots a text lays out to in the standard (32-dot) or split (16-dot) layout.
std::vector<ColumnWord> Dots(FontObject& font, const std::string& text, LayoutKind kind) {
  std::vector<ColumnWord> area(kTextAreaWords, 0);
  const LayoutResult r = LayoutText(kind, text, &font, area);
  EXPECT_EQ(r.failure, GlyphDone);
  area.resize(4096);
  return area;
}

// Every double-byte code of the JIS rows, for the size rules.
std::vector<uint16_t> DoubleByteCodes() {
  std::vector<uint16_t> codes;
  for (unsigned lead : {0x82u, 0x83u, 0x88u, 0x89u, 0x8Au, 0x90u, 0x95u, 0x9Au, 0xE0u, 0xEAu}) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
  }
  return codes;
}

TEST_F(RealFontTest, BoldIsSynthesisedAcrossOnlySoNoGlyphGrowsTaller) {
  const std::string text = Sjis("漢字かな ABC");
  for (int32_t height : {-16, -32}) {
    auto regular = glyphs.CreateFont(DefaultFontDescription(height));
    FontDescription boldFont = DefaultFontDescription(height);
    boldFont.lfWeight = 700;
    auto bold = glyphs.CreateFont(boldFont);
    const LayoutKind kind = height == -16 ? LayoutKind::kSplit : LayoutKind::kStandard;
    EXPECT_NE(Dots(*regular, text, kind), Dots(*bold, text, kind)) << height;
    int wider = 0;
    for (uint16_t code : DoubleByteCodes()) {
      auto r = regular->Glyph(code);
      auto b = bold->Glyph(code);
      ASSERT_TRUE(r && b);
      ASSERT_EQ(b->height, r->height) << std::hex << code;
      ASSERT_EQ(b->originY, r->originY) << std::hex << code;
      wider += b->width > r->width;
    }
    EXPECT_GT(wider, 100);
  }
}

// Emboldening takes no more than the cell leaves: a glyph that fits its row regular fits it
// bold (these among others were too wide for their cells).
TEST_F(RealFontTest, AGlyphThatFitsItsRowRegularFitsItBold) {
  std::vector<uint16_t> codes = DoubleByteCodes();
  for (unsigned lead : {0x81u, 0x84u, 0x87u}) {
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail != 0x7F) codes.push_back(static_cast<uint16_t>(lead << 8 | trail));
    }
  }
  const std::string named = Sjis("駅谷茶零露破─┼⑤厳欲釜★");
  for (std::size_t i = 0; i + 1 < named.size(); i += 2) {
    codes.push_back(static_cast<uint16_t>(static_cast<unsigned char>(named[i]) << 8 |
                                          static_cast<unsigned char>(named[i + 1])));
  }
  for (int32_t height : {-16, -32}) {
    const uint32_t limit = height == -16 ? 16 : 32;
    auto regular = glyphs.CreateFont(DefaultFontDescription(height));
    FontDescription boldFont = DefaultFontDescription(height);
    boldFont.lfWeight = 700;
    auto bold = glyphs.CreateFont(boldFont);
    int tooWide = 0;
    for (uint16_t code : codes) {
      auto r = regular->Glyph(code);
      auto b = bold->Glyph(code);
      ASSERT_TRUE(r && b);
      if (r->width <= limit && b->width > limit) {
        ++tooWide;
        ADD_FAILURE() << std::hex << code << " is " << std::dec << b->width << " dots wide bold";
      }
    }
    EXPECT_EQ(tooWide, 0) << height;
  }
}

// Shift-JIS as Windows and nkf write 髙 and 﨑 (IBM extensions, lead bytes 0xFA to 0xFC) lays
// out as the same characters from UTF-8 do, not as two missing-glyph boxes each.
TEST_F(RealFontTest, IbmExtensionsFromShiftJisLayOutAsFromUtf8) {
  IconvCp932Codec codec;
  const std::string fromShiftJis = MessageBytesFromFile("\xFB\xFC\xFA\xB1", codec);
  const std::string fromUtf8 = MessageBytesFromFile("髙﨑", codec);
  for (LayoutKind kind : {LayoutKind::kStandard, LayoutKind::kSplit}) {
    FontObject& font = kind == LayoutKind::kStandard ? *font32 : *font16;
    const std::vector<ColumnWord> dots = Dots(font, fromShiftJis, kind);
    EXPECT_EQ(dots, Dots(font, fromUtf8, kind));
    EXPECT_NE(dots, Dots(font, "\xFB\xFC\xFA\xB1", kind));  // the boxes of the raw codes
  }
}

TEST_F(RealFontTest, ItalicIsAShearOfTheUprightFace) {
  // Latin letters: a sheared full-width glyph is wider than its cell, and refused as too large.
  const std::string text = "ABC Iil";
  FontDescription italicFont = DefaultFontDescription(-32);
  italicFont.lfItalic = 1;
  auto italic = glyphs.CreateFont(italicFont);
  EXPECT_NE(Dots(*font32, text, LayoutKind::kStandard), Dots(*italic, text, LayoutKind::kStandard));
  auto upright = font32->Glyph('I');
  auto leaning = italic->Glyph('I');
  ASSERT_TRUE(upright && leaning);
  EXPECT_GT(leaning->width, upright->width);  // the shear widens it
  EXPECT_EQ(leaning->height, upright->height);
}

TEST_F(RealFontTest, TheDefaultCharacterSetWithAJapaneseNameDrawsJapanese) {
  auto defaultSet = glyphs.CreateFont(
      FontOf("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", -32, 400, 0, 1));
  const std::string text = Sjis("漢字かな");
  EXPECT_EQ(Dots(*defaultSet, text, LayoutKind::kStandard),
            Dots(*font32, text, LayoutKind::kStandard));
}

TEST_F(RealFontTest, ACellHeightTakesTheAscentAtTheSizeTheGlyphsAreDrawnAt) {
  // DejaVu Sans at a cell of 32 pixels is hinted at 27 pixels: the same dots as an em of 27.
  auto cell = glyphs.CreateFont(FontOf("DejaVu Sans", 32, 400, 0, 0));
  auto em = glyphs.CreateFont(FontOf("DejaVu Sans", -27, 400, 0, 0));
  EXPECT_EQ(cell->Ascent(), em->Ascent());
  EXPECT_EQ(Dots(*cell, "EHIKL", LayoutKind::kStandard), Dots(*em, "EHIKL", LayoutKind::kStandard));
}

TEST_F(RealFontTest, ACharacterTheFontLacksComesFromAFontThatHasIt) {
  auto latin = glyphs.CreateFont(FontOf("DejaVu Sans", -16, 400, 0, 0));
  auto kana = latin->Glyph(0x82A0);     // あ
  auto missing = latin->Glyph(0x8540);  // no character: the font's own missing glyph
  ASSERT_TRUE(kana && missing);
  EXPECT_NE(kana->bits, missing->bits);
  EXPECT_LE(kana->height, 16u);
  // Drawn in the cell on the Latin font's baseline, inside the 16-dot row.
  std::vector<ColumnWord> area(kTextAreaWords, 0);
  ASSERT_EQ(RasterizeWideChar16(latin.get(), 0x82A0, 0, area), GlyphDone);
  int lit = 0;
  for (uint32_t k = 48; k < 64; ++k) lit += __builtin_popcount(area[k]);
  EXPECT_GT(lit, 20);
  for (uint32_t k = 64; k < 100; ++k) EXPECT_EQ(area[k], 0) << k;
}

// The board's parts with the real glyph source in place of the fake one.
class RealFontBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { p.strips.Build(); }
  FakeBoard f;
  FreetypeGlyphSource glyphs;
  BoardParts p{f.MakePlatform(false, glyphs)};
};

TEST_F(RealFontBoardTest, JapaneseAndLatinTextLayOutWithoutAWarning) {
  const std::string text = Sjis("Hello 電光掲示板 ｶﾀｶﾅ　ＡＢＣ") + "\r\n";
  p.stage.Layout(LayoutKind::kStandard, text, "comment1.txt");
  p.stage.Layout(LayoutKind::kSplit, text, "headline1.txt");
  EXPECT_TRUE(f.window.Boxes().empty());
}

TEST_F(RealFontBoardTest, TheClockOfTwelveThirtyFourSitsInTheMiddle) {
  f.clock.Set(2026, 5, 1, 12, 34, 0);
  p.clockPicture.Show();
  int lit = 0;
  for (int col = 0; col < 48; ++col) {
    for (int row = 0; row < 32; ++row) {
      const ColumnWord w = row < 16 ? WordAt(p.columns, 2 * col) : WordAt(p.columns, 2 * col + 1);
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
