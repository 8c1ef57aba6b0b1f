#include <gtest/gtest.h>

#include <random>

#include "fakes/fake_platform.h"
#include "fakes/panel_image.h"
#include "render/panel_painter.h"
#include "render/pixel_canvas.h"

namespace ledboard::testing {
namespace {

// The panel image the window draws into, counting the dot images; reads back the dots.
class ImageTarget : public PanelImage {
 public:
  explicit ImageTarget(const PanelLayout& layout = kActualSizeLayout) : PanelImage(layout) {
    SetGapColor(0xFF123456u);
  }
  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index,
                    uint8_t dots = 0xFF) override {
    ++draws;
    PanelImage::DrawDotImage(x, y, strip, index, dots);
  }
  // The colour at the centre of dot (column, row).
  uint32_t Dot(int column, int row) const {
    const PanelLayout& l = Layout();
    return Pixel(l.pitch * column + l.dotWidth / 2, l.cellHeight * row + l.cellHeight / 2);
  }
  int draws = 0;
};

constexpr uint32_t kLit = 0xFFFF0000u;    // red, the upper strip as delivered
constexpr uint32_t kUnlit = 0xFFFFFFFFu;  // white in the default window colour
constexpr uint32_t kLowerLit = 0xFF0000FFu;

// The board paints what its column buffer holds; a test sets the buffer up as a layout would.
class PanelPaintTest : public ::testing::Test {
 protected:
  void SetUp() override { strips.Build(); }
  ImageTarget Paint(const PanelLayout& layout = kActualSizeLayout) {
    ImageTarget target(layout);
    const PanelPicture picture = columns.Picture();
    const auto upper = strips.UpperImages(layout.dotWidth, layout.cellHeight);
    const auto lower = picture.phase == kPhaseSplit
                           ? strips.LowerImages(layout.dotWidth, layout.cellHeight)
                           : upper;
    PaintPanel(picture, *upper, *lower, layout, target);
    return target;
  }
  FakeWindow window;
  DotStrips strips{window};
  ColumnBuffer columns;
};

TEST_F(PanelPaintTest, TheBlankLeadInIsEveryDotUnlitWithBackgroundGaps) {
  ImageTarget t = Paint();
  EXPECT_EQ(t.draws, 192);
  for (int c = 0; c < 48; ++c)
    for (int r = 0; r < 32; ++r) {
      ASSERT_EQ(t.Dot(c, r), kUnlit) << c << "," << r;
    }
  // The gaps between columns show the window background; the images' surround is black.
  EXPECT_EQ(t.Pixel(20, 12), 0xFF123456u);
  EXPECT_EQ(t.Pixel(21 * 46 + 20, 700), 0xFF123456u);
  EXPECT_EQ(t.Pixel(21 * 47 + 19, 767), 0xFF000000u);
}

TEST_F(PanelPaintTest, StandardLayoutFollowsTheScrollOffset) {
  PutWord(columns, 2 * 10, 0x8001);      // column 10, rows 0 and 15
  PutWord(columns, 2 * 10 + 1, 0x0001);  // column 10, row 31
  columns.Advance(2 * 4);                // column k + i: column 10 shows at panel column 6
  ImageTarget t = Paint();
  EXPECT_EQ(t.Dot(6, 0), kLit);
  EXPECT_EQ(t.Dot(6, 7), kUnlit);
  EXPECT_EQ(t.Dot(6, 15), kLit);
  EXPECT_EQ(t.Dot(6, 31), kLit);
  EXPECT_EQ(t.Dot(6, 16), kUnlit);
  EXPECT_EQ(t.Dot(10, 0), kUnlit);
}

TEST_F(PanelPaintTest, SplitUpperRowStandsStillWhileTheLowerRowMoves) {
  columns.Show(kPhaseSplit);
  PutWord(columns, kTextAreaWords + 3, 0x8000);
  PutWord(columns, 20, 0x0001);
  strips.SetLowerColors(7, 1, 0);
  for (uint32_t offset : {0u, 5u}) {
    columns.Show(kPhaseSplit);
    columns.Advance(offset);
    ImageTarget t = Paint();
    EXPECT_EQ(t.Dot(3, 0), kLit);
    EXPECT_EQ(t.Dot(20 - offset, 31), kLowerLit);
  }
}

TEST_F(PanelPaintTest, TheClockPictureIgnoresTheScrollOffset) {
  columns.SetPhase(kPhaseClock);
  PutWord(columns, 2 * 5, 0x0100);  // column 5, row 7
  columns.Advance(40);
  ImageTarget t = Paint();
  EXPECT_EQ(t.Dot(5, 7), kLit);
}

TEST_F(PanelPaintTest, TheBoardPaintsItsOwnBufferAtThePanelCorner) {
  FakeBoard board;
  board.Make();
  ImageTarget t;
  board.board->Paint(t);
  EXPECT_EQ(t.draws, 192);
  EXPECT_EQ(t.Dot(0, 0), kUnlit);
}

TEST_F(PanelPaintTest, AScaledPanelDrawsTheSameDotsWithEvenGaps) {
  PutWord(columns, 2 * 10, 0x8001);      // column 10, rows 0 and 15
  PutWord(columns, 2 * 30 + 1, 0x0100);  // column 30, row 23
  for (double scale : {1.25, 1.9, 2.75}) {
    const PanelLayout layout = ScaledLayout(scale, 0, 0);
    ImageTarget t = Paint(layout);
    for (int c = 0; c < 48; ++c) {
      for (int r = 0; r < 32; ++r) {
        const bool lit = (c == 10 && (r == 0 || r == 15)) || (c == 30 && r == 23);
        ASSERT_EQ(t.Dot(c, r), lit ? kLit : kUnlit) << scale << ": " << c << "," << r;
      }
    }
    // Every gap is the same width: the columns of one pitch, the gap right of each dot image.
    const int gap = layout.pitch - layout.dotWidth;
    for (int c = 0; c < 47; ++c) {
      for (int g = 0; g < gap; ++g) {
        ASSERT_EQ(t.Pixel(layout.pitch * c + layout.dotWidth + g, layout.cellHeight / 2),
                  0xFF123456u)
            << scale << ": after column " << c;
      }
      ASSERT_NE(t.Pixel(layout.pitch * c + layout.dotWidth - 1, layout.cellHeight / 2),
                0xFF123456u);
    }
  }
}

TEST_F(PanelPaintTest, AScaledDotIsADiscDrawnAtItsSizeNotAnEnlargedOne) {
  const auto actual = strips.UpperImages();
  const auto big = strips.UpperImages(60, 72);  // three times the size
  ASSERT_EQ(big->width, 60);
  EXPECT_EQ(big->Cell(true)[36 * 60 + 30], actual->Cell(true)[12 * 20 + 10]);  // the middle
  EXPECT_EQ(big->Cell(true)[0], actual->Cell(true)[0]);                        // the corner
  // The disc's edge is a circle at the large size: on the middle row it runs 54 pixels (18
  // times 3), as an enlargement would; but its first row is narrower than the 18 pixels of the
  // enlarged 6-pixel top run.
  int middleRun = 0;
  for (int x = 0; x < 60; ++x) middleRun += big->Cell(true)[36 * 60 + x] != big->Cell(true)[0];
  EXPECT_NEAR(middleRun, 54, 1);
  int topRun = 0;
  for (int x = 0; x < 60; ++x) topRun += big->Cell(true)[9 * 60 + x] != big->Cell(true)[0];
  EXPECT_GT(topRun, 0);
  EXPECT_LT(topRun, 18);
  EXPECT_EQ(strips.UpperImages(60, 72), big);  // made once for a size
  // The clock sets the same colours every second: they stay made; a new colour makes them anew.
  strips.SetUpperColors(7, 1, 0);
  strips.SetUpperColors(7, 1, 0);
  const auto same = strips.UpperImages(60, 72);
  strips.SetUpperColors(7, 1, 0);
  EXPECT_EQ(strips.UpperImages(60, 72), same);
  strips.SetUpperColors(7, 4, 0);
  EXPECT_NE(strips.UpperImages(60, 72)->Cell(true)[36 * 60 + 30], same->Cell(true)[36 * 60 + 30]);
}

// A paint draws only the part of the panel that its region covers, straight into the window's
// pixels: clipped to a rectangle, the canvas writes there every pixel that a draw of the whole
// panel writes, and nothing outside it, wherever its area lies in the buffer. The background
// is coloured, so that a gap left unwritten shows.
TEST_F(PanelPaintTest, AClippedCanvasWritesItsRectangleWholeAndNothingElse) {
  strips.SetUpperColors(7, 1, 6);
  PutWord(columns, 2 * 10, 0x8001);
  PutWord(columns, 2 * 11 + 1, 0xF00F);
  PutWord(columns, 2 * 47, 0xFFFF);
  constexpr uint32_t kGap = 0xFF123456u;
  constexpr uint32_t kUntouched = 0xFFABCDEFu;
  const PanelPicture picture = columns.Picture();
  for (double scale : {1.0, 1.22, 2.8}) {
    const PanelLayout l = ScaledLayout(scale, 30, 20);
    const auto upper = strips.UpperImages(l.dotWidth, l.cellHeight);
    PanelImage whole(l);
    whole.SetGapColor(kGap);
    PaintPanel(picture, *upper, *upper, l, whole);
    // The canvas's area: the panel and a margin, in a buffer with rows longer than that.
    const int left = l.x - 5;
    const int top = l.y - 2;
    const int width = l.Width() + 10;
    const int height = l.Height() + 4;
    const std::size_t stride = static_cast<std::size_t>(width) + 7;
    struct Clip {
      const char* name;
      int x, y, w, h;  // from the panel's corner
    };
    const Clip clips[] = {
        {"part of one dot", l.pitch * 3 + 2, l.cellHeight * 5 + 3, l.dotWidth / 2,
         l.cellHeight / 3},
        {"a gap alone", l.pitch * 4 + l.dotWidth, 0, l.pitch - l.dotWidth, l.cellHeight * 2},
        {"across columns and bands", l.pitch * 9 + 1, l.cellHeight * 6 + 1, l.pitch * 3,
         l.cellHeight * 5},
        {"the last column to the panel's edge", l.Width() - l.pitch - 3,
         l.Height() - l.cellHeight * 2, l.pitch + 3, l.cellHeight * 2},
        {"the whole panel", 0, 0, l.Width(), l.Height()},
        {"nothing", 40, 40, 0, 0},
    };
    for (const Clip& clip : clips) {
      std::vector<uint32_t> pixels(stride * static_cast<std::size_t>(height), kUntouched);
      PixelCanvas canvas(pixels.data(), stride, left, top, width, height, l.pitch);
      canvas.SetGapColor(kGap);
      canvas.Clip(l.x + clip.x, l.y + clip.y, clip.w, clip.h);
      PaintPanel(picture, *upper, *upper, l, canvas);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const int px = x + left - l.x;
          const int py = y + top - l.y;
          const bool inside =
              px >= clip.x && px < clip.x + clip.w && py >= clip.y && py < clip.y + clip.h;
          const uint32_t got = pixels[static_cast<std::size_t>(y) * stride + x];
          ASSERT_EQ(got, inside ? whole.Pixel(px, py) : kUntouched)
              << scale << ", " << clip.name << ": pixel " << px << "," << py;
        }
      }
    }
  }
}

struct FitCase {
  const char* name;
  int width, height;
  PanelLayout layout;
};

class FitLayoutTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitLayoutTest, TheLargestPanelThatFitsCentred) {
  const FitCase& c = GetParam();
  const PanelLayout l = FitLayout(c.width, c.height);
  EXPECT_EQ(l, c.layout) << l.x << "," << l.y << " " << l.pitch << "/" << l.dotWidth << "x"
                         << l.cellHeight;
  EXPECT_LE(l.x + l.Width(), c.width);
  EXPECT_LE(l.y + l.Height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitLayoutTest,
    ::testing::Values(FitCase{"TheBoardsOwnScreen", 1024, 768, kActualSizeLayout},
                      FitCase{"FullHd", 1920, 1080, PanelLayout{264, 12, 29, 28, 33}},
                      FitCase{"Netbook", 1024, 600, PanelLayout{128, 12, 16, 15, 18}},
                      FitCase{"FourK", 3840, 2160, PanelLayout{505, 8, 59, 56, 67}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ledboard::testing
