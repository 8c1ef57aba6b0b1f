#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "schedule/time_announcement.h"

namespace ledboard::testing {
namespace {

struct AnnouncementCase {
  int month0, day, hour, minute;
  const char* text;  // UTF-8
};

class AnnouncementTest : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(AnnouncementTest, FullWidthDigitsWithBlanksBeforeSingleDigits) {
  const AnnouncementCase& c = GetParam();
  FakeBoard board;
  board.Make();
  board.clock.Set(2026, c.month0, c.day, c.hour, c.minute);
  board.dialog->ComposeTimeAnnouncement();
  PanelState& s = board.State();
  EXPECT_EQ(s.textLength, 36u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.textBuffer), 36), Sjis(c.text));
  EXPECT_EQ(s.textBuffer[36], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, AnnouncementTest,
    ::testing::Values(AnnouncementCase{11, 25, 23, 45, "只今の時刻　１２月２５日２３時４５分"},
                      AnnouncementCase{2, 3, 9, 5, "只今の時刻　　３月　３日　９時　５分"},
                      AnnouncementCase{0, 1, 0, 0, "只今の時刻　　１月　１日　０時　０分"}));

TEST(ToFullWidthTest, BlankAndDigits) { EXPECT_EQ(ToFullWidth(" 09"), "\x81\x40\x82\x4F\x82\x58"); }

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.Make();
    colonShown = 0;
  }
  std::string Text() {
    return std::string(reinterpret_cast<const char*>(board.State().textBuffer), 5);
  }
  FakeBoard board;
};

TEST_F(ClockTest, LeadingZerosAndABlinkingColon) {
  board.clock.Set(2026, 0, 1, 7, 3);
  board.dialog->ShowClock();
  EXPECT_EQ(Text(), "07:03");
  EXPECT_EQ(board.State().textLength, 5u);
  EXPECT_EQ(board.State().phase, kPhaseClock);
  board.dialog->ShowClock();
  EXPECT_EQ(Text(), "07 03");
  board.clock.Set(2026, 0, 1, 0, 0);
  board.dialog->ShowClock();
  EXPECT_EQ(Text(), "00:00");
}

TEST_F(ClockTest, ThePictureTakesTheStandardColoursAndStandsStill) {
  PanelState& s = board.State();
  s.colorStdOn = 4;
  s.colorStdBack = 2;
  board.dialog->ShowClock();
  EXPECT_EQ(s.stripUpper.Entry(kLitEntry), (Rgb{0, 255, 0}));
  EXPECT_EQ(s.ctlColorIndex, 2);
  const std::vector<ColumnWord> before(s.columns.begin(), s.columns.begin() + 96);
  s.scrollPos = 10;
  EXPECT_EQ(std::vector<ColumnWord>(s.columns.begin(), s.columns.begin() + 96), before);
  // The fake's glyphs light rows 4 to 7 of each cell: panel rows 12 to 15, from column 5.
  EXPECT_NE(s.columns[2 * 5], 0);
  EXPECT_EQ(s.columns[2 * 3], 0);
}

}  // namespace
}  // namespace ledboard::testing
