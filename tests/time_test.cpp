/*
 * Checks the two ways the board tells the time: the announcement sentence in full-width code page
 * 932 text, and the clock picture built from half-width text. The text functions are run over
 * tables of cases. The picture is tested on the parts of a FakeBoard, by setting the fake clock,
 * calling Show and looking at which words of the column buffer are lit.
 */
#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "playback/time_announcement.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

struct AnnouncementCase {
  // The month counts from 0, so 11 is December and reads as １２月 in the text.
  int month0, day, hour, minute;
  const char* text;  // UTF-8
};

class AnnouncementTest : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(AnnouncementTest, FullWidthDigitsWithBlanksBeforeSingleDigits) {
  const AnnouncementCase& c = GetParam();
  LocalTime now;
  now.year = 2026;
  now.month = c.month0;
  now.day = c.day;
  now.hour = c.hour;
  now.minute = c.minute;
  const std::string text = TimeAnnouncementText(now);
  // The length is fixed: 18 characters of two bytes each. A single digit gets a full-width blank
  // before it, so ３月 takes as much room as １２月.
  EXPECT_EQ(text.size(), 36u);
  EXPECT_EQ(text, Sjis(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Dates, AnnouncementTest,
    ::testing::Values(AnnouncementCase{11, 25, 23, 45, "只今の時刻　１２月２５日２３時４５分"},
                      AnnouncementCase{2, 3, 9, 5, "只今の時刻　　３月　３日　９時　５分"},
                      AnnouncementCase{0, 1, 0, 0, "只今の時刻　　１月　１日　０時　０分"}),
    [](const auto& info) {
      // The name must be unique and made of letters and digits, as in Month12Day25At23h45; the
      // text itself could not serve.
      const AnnouncementCase& c = info.param;
      return "Month" + std::to_string(c.month0 + 1) + "Day" + std::to_string(c.day) + "At" +
             std::to_string(c.hour) + "h" + std::to_string(c.minute);
    });

// Each input character becomes two bytes. The digits are consecutive codes, so 9 is 0x824F + 9 =
// 0x8258.
TEST(ToFullWidthTest, BlankAndDigits) { EXPECT_EQ(ToFullWidth(" 09"), "\x81\x40\x82\x4F\x82\x58"); }

struct ClockTextCase {
  const char* name;
  int hour, minute;
  bool colon;
  const char* text;
};

class ClockTextTest : public ::testing::TestWithParam<ClockTextCase> {};

TEST_P(ClockTextTest, LeadingZerosAndTheColonOrABlank) {
  const ClockTextCase& c = GetParam();
  LocalTime now;
  now.hour = c.hour;
  now.minute = c.minute;
  EXPECT_EQ(ClockText(now, c.colon), c.text);
}

INSTANTIATE_TEST_SUITE_P(Times, ClockTextTest,
                         ::testing::Values(ClockTextCase{"Morning", 7, 3, true, "07:03"},
                                           ClockTextCase{"MorningBlink", 7, 3, false, "07 03"},
                                           ClockTextCase{"Midnight", 0, 0, true, "00:00"},
                                           ClockTextCase{"Evening", 23, 59, true, "23:59"}),
                         [](const auto& info) { return info.param.name; });

class ClockTest : public ::testing::Test {
 protected:
  // Builds the parts on first use, so that a test can fill the store before they are made. The
  // member parts may be used directly only after a first call.
  BoardParts& Parts() {
    if (!parts) parts = board.MakeParts();
    return *parts;
  }
  // Whether any dot of half-width clock cell c is lit (the clock row is widened into the
  // 32-dot words 8 to 103, two words a column).
  bool CellLit(int c) {
    // Cell 2, the colon in 07:03, covers columns 16 to 23 and so words 40 to 55.
    for (int i = 8 * c; i < 8 * c + 8; ++i) {
      if (WordAt(Parts().columns, 8 + 2 * i) != 0 || WordAt(Parts().columns, 9 + 2 * i) != 0)
        return true;
    }
    return false;
  }
  FakeBoard board;
  // Declared after board, so the parts are destroyed before the fakes they were made from.
  std::unique_ptr<BoardParts> parts;
};

TEST_F(ClockTest, TheColonBlinksFromOnePictureToTheNext) {
  board.clock.Set(2026, 0, 1, 7, 3);
  Parts().clockPicture.Show();
  EXPECT_EQ(parts->columns.Phase(), kPhaseClock);
  EXPECT_EQ(parts->columns.TextCells(), 5u);
  EXPECT_TRUE(CellLit(2));
  // The clock is not moved between the calls: the colon changes with each Show, not with the
  // seconds.
  Parts().clockPicture.Show();
  EXPECT_FALSE(CellLit(2));  // the blank drawn in its place
  EXPECT_TRUE(CellLit(1));
  Parts().clockPicture.Show();
  EXPECT_TRUE(CellLit(2));
}

TEST_F(ClockTest, ThePictureTakesTheStandardColoursAndStandsStill) {
  board.store.Put(kSectionData, "commentcolor_e", 4);
  board.store.Put(kSectionData, "commentcolor_b", 2);
  BoardParts& p = Parts();
  p.clockPicture.Show();
  EXPECT_EQ(StripColor(*p.strips.UpperImages(), kLitEntry), (Rgb{0, 255, 0}));
  EXPECT_EQ(p.strips.BackgroundIndex(), 2);
  const PanelPicture before = p.columns.Picture();
  // Advance would move a scrolling text by ten steps; the clock's picture has to come out the
  // same.
  p.columns.Advance(10);
  const PanelPicture after = p.columns.Picture();
  EXPECT_EQ(after.upper, before.upper);
  EXPECT_EQ(after.lower, before.lower);
  // The fake's glyphs light rows 4 to 7 of each cell: panel rows 12 to 15, from column 5.
  EXPECT_NE(WordAt(p.columns, 2 * 5), 0);
  // Column 3 is word 6, ahead of word 8 where the clock row begins, so it stays dark.
  EXPECT_EQ(WordAt(p.columns, 2 * 3), 0);
}

}  // namespace
}  // namespace ledboard::testing
