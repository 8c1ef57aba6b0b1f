#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "render/dot_strip.h"
#include "render/dot_strips.h"

namespace ledboard::testing {
namespace {

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Palette entry of pixel (x, y), y from the top, in the 4-bit bottom-up bitmap.
int PixelEntry(const std::vector<uint8_t>& b, int x, int y) {
  uint8_t byte = b[kPixelOffset + static_cast<std::size_t>(191 - y) * 2560 + x / 2];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

TEST(DotStripBitmapTest, HeaderAndPalette) {
  std::vector<uint8_t> b = BuildDotStripBitmap(Rgb{255, 0, 0});
  ASSERT_EQ(b.size(), 491624u);
  EXPECT_EQ(Le32(b, 0), 40u);
  EXPECT_EQ(Le32(b, 4), 5120u);
  EXPECT_EQ(Le32(b, 8), 192u);
  EXPECT_EQ(b[12] | b[13] << 8, 1);
  EXPECT_EQ(b[14] | b[15] << 8, 4);
  EXPECT_EQ(Le32(b, 16), 0u);
  EXPECT_EQ(Le32(b, 20), 491520u);
  EXPECT_EQ(Le32(b, 32), 16u);
  EXPECT_EQ(Le32(b, 36), 16u);
  // Background, lit and unlit entries (blue, green, red, 0).
  EXPECT_EQ(Le32(b, 40), 0x00000000u);
  EXPECT_EQ(Le32(b, 76), 0x00FF0000u);
  EXPECT_EQ(Le32(b, 100), 0x00FFFFFFu);
  EXPECT_EQ(Le32(b, 40 + 4 * 7), 0x00C0C0C0u);  // silver
  std::vector<uint8_t> lower = BuildDotStripBitmap(Rgb{0, 0, 255});
  EXPECT_EQ(Le32(lower, 76), 0x000000FFu);
}

TEST(DotStripBitmapTest, DiscRunsAndBitOrder) {
  std::vector<uint8_t> b = BuildDotStripBitmap(Rgb{255, 0, 0});
  const int runs[18] = {6, 10, 12, 14, 16, 16, 18, 18, 18, 18, 18, 18, 16, 16, 14, 12, 10, 6};
  // Image 0x80: the top cell lit, the second unlit.
  const int x0 = 20 * 0x80;
  for (int cell : {0, 1}) {
    const int want = cell == 0 ? kLitEntry : kUnlitEntry;
    for (int row = 0; row < 24; ++row) {
      int lit = 0;
      int first = -1;
      for (int c = 0; c < 20; ++c) {
        int e = PixelEntry(b, x0 + c, cell * 24 + row);
        if (e != kBackgroundEntry) {
          EXPECT_EQ(e, want);
          if (first < 0) first = c;
          ++lit;
        }
      }
      const int expected = row >= 3 && row <= 20 ? runs[row - 3] : 0;
      EXPECT_EQ(lit, expected) << "cell " << cell << " row " << row;
      if (expected != 0) {
        EXPECT_EQ(first, (20 - expected) / 2);
      }
    }
  }
  // Image 1: only the bottom cell (bit 0) is lit.
  EXPECT_EQ(PixelEntry(b, 20 + 10, 7 * 24 + 12), kLitEntry);
  EXPECT_EQ(PixelEntry(b, 20 + 10, 6 * 24 + 12), kUnlitEntry);
}

TEST(StripImagesTest, WhiteIsDrawnInTheWindowColour) {
  std::vector<uint8_t> b = BuildDotStripBitmap(Rgb{255, 0, 0});
  auto images = BuildStripImages(b, Rgb{10, 20, 30});
  EXPECT_EQ(images->Pixel(10, 12), 0xFF0A141Eu);             // image 0, top cell: unlit white
  EXPECT_EQ(images->Pixel(20 * 255 + 10, 12), 0xFFFF0000u);  // image 255: lit red
  EXPECT_EQ(images->Pixel(0, 0), 0xFF000000u);               // background
}

class RecolorTest : public ::testing::Test {
 protected:
  void SetUp() override { strips.Build(); }
  FakeWindow window;
  DotStrips strips{window};
};

TEST_F(RecolorTest, ColourThreeAsLitSetsOnlyEntryNine) {
  Rgb before0 = strips.Upper().Entry(0);
  Rgb before15 = strips.Upper().Entry(15);
  strips.RecolorUpper(3, RoleLit);
  EXPECT_EQ(strips.Upper().Entry(9), (Rgb{255, 0, 255}));
  EXPECT_EQ(strips.Upper().Entry(0), before0);
  EXPECT_EQ(strips.Upper().Entry(15), before15);
  EXPECT_EQ(strips.UpperImages()->Pixel(20 * 255 + 10, 12), 0xFFFF00FFu);
}

TEST_F(RecolorTest, ColourEightChangesNothingButStillRebuilds) {
  auto before = strips.UpperImages();
  strips.RecolorUpper(8, RoleLit);
  EXPECT_EQ(strips.Upper().Entry(9), (Rgb{255, 0, 0}));
  EXPECT_NE(strips.UpperImages(), before);
  strips.SetUpperColors(8, 8, 8);
  EXPECT_EQ(strips.Upper().Entry(15), (Rgb{255, 255, 255}));
  EXPECT_EQ(strips.BackgroundIndex(), 8);  // the background index follows all the same
  EXPECT_EQ(strips.Background(), (Rgb{0, 0, 0}));
}

TEST_F(RecolorTest, TheSameBackgroundTwiceErasesOnce) {
  strips.RecolorUpper(4, RoleBackground);
  EXPECT_EQ(strips.BackgroundIndex(), 4);
  EXPECT_EQ(window.erasures, 1);
  strips.SetUpperColors(7, 1, 4);
  EXPECT_EQ(window.erasures, 1);
  EXPECT_EQ(strips.Background(), (Rgb{0, 255, 0}));
}

TEST_F(RecolorTest, TheLowerBackgroundLeavesTheWindowBackground) {
  strips.SetLowerColors(7, 1, 6);
  EXPECT_EQ(strips.Lower().Entry(0), (Rgb{255, 255, 0}));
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
  EXPECT_EQ(strips.UpperImages()->Pixel(0, 0), 0xFFC8C8C8u);
  EXPECT_EQ(strips.Background(), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace ledboard::testing
