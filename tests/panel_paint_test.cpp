#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "render/panel_image.h"
#include "render/panel_painter.h"

namespace ledboard::testing {
namespace {

// The panel image the window draws into, counting the dot images; reads back the dots.
class ImageTarget : public PanelImage {
 public:
  ImageTarget() : PanelImage(8, 0) { SetGapColor(0xFF123456u); }
  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index) override {
    ++draws;
    PanelImage::DrawDotImage(x, y, strip, index);
  }
  // The colour at the centre of dot (column, row).
  uint32_t Dot(int column, int row) const { return Pixel(21 * column + 10, 24 * row + 12); }
  int draws = 0;
};

constexpr uint32_t kLit = 0xFFFF0000u;    // red, the upper strip as delivered
constexpr uint32_t kUnlit = 0xFFFFFFFFu;  // white in the default window colour
constexpr uint32_t kLowerLit = 0xFF0000FFu;

// The board paints what its column buffer holds; a test sets the buffer up as a layout would.
class PanelPaintTest : public ::testing::Test {
 protected:
  void SetUp() override { strips.Build(); }
  ImageTarget Paint() {
    ImageTarget target;
    const PanelPicture picture = columns.Picture();
    const auto upper = strips.UpperImages();
    const auto lower = picture.phase == kPhaseSplit ? strips.LowerImages() : upper;
    PaintPanel(picture, *upper, *lower, kPanelOrigin, target);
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

}  // namespace
}  // namespace ledboard::testing
