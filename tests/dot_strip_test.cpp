/*
 * Checks the dot images in two stages: first the palette and disc shapes of a single dot cell,
 * then the strips of 256 images built from them, one for each lit pattern of eight dots. The
 * recolouring tests change one role's colour on a built strip and look at the palette, the pixels
 * and the window's erase count. A strip must be built before it is recoloured.
 */
#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "render/dot_strip.h"
#include "render/dot_strips.h"

namespace ledboard::testing {
namespace {

TEST(DotStripTest, TheStandardPaletteWithTheLitColour) {
  const StripDots upper = DrawStripDots(Rgb{255, 0, 0});
  EXPECT_EQ(upper.palette[kBackgroundEntry], (Rgb{0, 0, 0}));
  EXPECT_EQ(upper.palette[kLitEntry], (Rgb{255, 0, 0}));
  EXPECT_EQ(upper.palette[kUnlitEntry], (Rgb{255, 255, 255}));
  EXPECT_EQ(upper.palette[7], (Rgb{192, 192, 192}));  // silver
  EXPECT_EQ(DrawStripDots(Rgb{0, 0, 255}).palette[kLitEntry], (Rgb{0, 0, 255}));
}

TEST(DotStripTest, DiscRunsOfBothDots) {
  const StripDots dots = DrawStripDots(Rgb{255, 0, 0});
  // Disc width in each of the rows 3 to 20 of a cell 20 wide and 24 high; the rows above and below
  // hold background only.
  const int runs[18] = {6, 10, 12, 14, 16, 16, 18, 18, 18, 18, 18, 18, 16, 16, 14, 12, 10, 6};
  for (int lit : {0, 1}) {
    const int want = lit ? kLitEntry : kUnlitEntry;
    for (int row = 0; row < 24; ++row) {
      int count = 0;
      int first = -1;
      for (int c = 0; c < 20; ++c) {
        const int e = dots.entries[lit][row * 20 + c];
        if (e != kBackgroundEntry) {
          EXPECT_EQ(e, want);
          if (first < 0) first = c;
          ++count;
        }
      }
      const int expected = row >= 3 && row <= 20 ? runs[row - 3] : 0;
      EXPECT_EQ(count, expected) << "lit " << lit << " row " << row;
      if (expected != 0) {
        // The disc is centred: row 3 is 6 wide and starts at column (20 - 6) / 2 = 7, and the
        // widest rows, at 18, start at column 1.
        EXPECT_EQ(first, (20 - expected) / 2);
      }
    }
  }
}

TEST(StripImagesTest, WhiteIsDrawnInTheWindowColourAndBitSevenIsTheTopDot) {
  // Image n starts at x = 20 * n and its dot k from the top at y = 24 * k, so adding 10 and 12
  // gives a dot's middle. Pixels are alpha, red, green, blue: the window colour 10, 20, 30 reads
  // 0xFF0A141E.
  auto images = ImagesOfDots(DrawStripDots(Rgb{255, 0, 0}), Rgb{10, 20, 30});
  EXPECT_EQ(images->Pixel(10, 12), 0xFF0A141Eu);                   // image 0, top cell: unlit white
  EXPECT_EQ(images->Pixel(20 * 255 + 10, 12), 0xFFFF0000u);        // image 255: lit red
  EXPECT_EQ(images->Pixel(0, 0), 0xFF000000u);                     // background
  EXPECT_EQ(images->Pixel(20 * 0x80 + 10, 12), 0xFFFF0000u);       // image 0x80: top lit
  EXPECT_EQ(images->Pixel(20 * 0x80 + 10, 24 + 12), 0xFF0A141Eu);  // the next one unlit
  EXPECT_EQ(images->Pixel(20 + 10, 7 * 24 + 12), 0xFFFF0000u);     // image 1: bottom lit
  EXPECT_EQ(images->Pixel(20 + 10, 6 * 24 + 12), 0xFF0A141Eu);
}

// The window is declared before the strips because members are initialised in that order and the
// strips are constructed from it.
class RecolorTest : public ::testing::Test {
 protected:
  void SetUp() override { strips.Build(); }
  FakeWindow window;
  DotStrips strips{window};
};

TEST_F(RecolorTest, ColourThreeAsLitSetsOnlyEntryNine) {
  Rgb before0 = StripColor(*strips.UpperImages(), 0);
  Rgb before15 = StripColor(*strips.UpperImages(), 15);
  strips.RecolorUpper(3, RoleLit);
  // Colour numbers add up from blue 1, red 2 and green 4, so 3 is blue plus red: 255, 0, 255.
  // Entry 9 holds the lit colour.
  EXPECT_EQ(StripColor(*strips.UpperImages(), 9), (Rgb{255, 0, 255}));
  EXPECT_EQ(StripColor(*strips.UpperImages(), 0), before0);
  EXPECT_EQ(StripColor(*strips.UpperImages(), 15), before15);
  EXPECT_EQ(strips.UpperImages()->Pixel(20 * 255 + 10, 12), 0xFFFF00FFu);
}

TEST_F(RecolorTest, ColourEightChangesNothingButStillRebuilds) {
  auto before = strips.UpperImages();
  strips.RecolorUpper(8, RoleLit);
  EXPECT_EQ(StripColor(*strips.UpperImages(), 9), (Rgb{255, 0, 0}));
  // Colours run from 0 to 7, so 8 leaves the palette alone, yet a new image object replaces the
  // old one. Code that keeps the earlier pointer doesn't see later recolouring.
  EXPECT_NE(strips.UpperImages(), before);
  strips.SetUpperColors(8, 8, 8);
  EXPECT_EQ(StripColor(*strips.UpperImages(), 15), (Rgb{255, 255, 255}));
  EXPECT_EQ(strips.BackgroundIndex(), 8);  // the background index follows all the same
  EXPECT_EQ(strips.Background(), (Rgb{0, 0, 0}));
}

TEST_F(RecolorTest, TheSameBackgroundTwiceErasesOnce) {
  strips.RecolorUpper(4, RoleBackground);
  EXPECT_EQ(strips.BackgroundIndex(), 4);
  EXPECT_EQ(window.erasures, 1);
  // The third argument is the background. It is 4 already, so the other two roles may change
  // without the window being erased a second time.
  strips.SetUpperColors(7, 1, 4);
  EXPECT_EQ(window.erasures, 1);
  EXPECT_EQ(strips.Background(), (Rgb{0, 255, 0}));
}

TEST_F(RecolorTest, TheLowerBackgroundLeavesTheWindowBackground) {
  // Entry 0 of the lower strip takes colour 6, red plus green, while the index the window's
  // background follows stays 0: only the upper strip sets it.
  strips.SetLowerColors(7, 1, 6);
  EXPECT_EQ(StripColor(*strips.LowerImages(), 0), (Rgb{255, 255, 0}));
  EXPECT_EQ(strips.BackgroundIndex(), 0);
  EXPECT_EQ(window.erasures, 0);
  strips.RecolorLower(2, RoleBackground);
  EXPECT_EQ(strips.BackgroundIndex(), 0);
}

TEST(RecolorWindowColourTest, AWhiteBackgroundIsTheWindowColourAroundDiscsButWhiteBehind) {
  FakeWindow window;
  window.windowColor = Rgb{200, 200, 200};
  DotStrips strips(window);
  strips.Build();
  strips.RecolorUpper(7, RoleBackground);
  // White in the images is replaced by the window colour, 200 being 0xC8, but Background() still
  // reports pure white. The two therefore differ whenever the window colour isn't white.
  EXPECT_EQ(strips.UpperImages()->Pixel(0, 0), 0xFFC8C8C8u);
  EXPECT_EQ(strips.Background(), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace ledboard::testing
