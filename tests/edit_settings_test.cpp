#include <gtest/gtest.h>

#include "fakes/fake_platform.h"

namespace ledboard::testing {
namespace {

class EditSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.Make();
    board.dialog->SetUpperStripColors(board.State().colorStdOff, board.State().colorStdOn,
                                      board.State().colorStdBack);
    board.window.erasures = 0;
  }
  // Runs the settings with the dialog's answer: `change` edits the copies, OK when true.
  void Edit(const std::function<void(SettingsValues&)>& change, bool ok = true) {
    board.dialogs.settings = [&](SettingsValues& v) {
      shown = v;
      change(v);
      return ok;
    };
    board.dialog->EditSettings();
  }
  // The writes after the two font sections.
  std::vector<std::string> DataWrites() {
    std::vector<std::string> w = board.store.Writes();
    EXPECT_GE(w.size(), 28u);
    EXPECT_EQ(w[0], "Font16/lfHeight");
    EXPECT_EQ(w[13], "Font16/lfFaceName");
    EXPECT_EQ(w[14], "Font32/lfHeight");
    EXPECT_EQ(w[27], "Font32/lfFaceName");
    return std::vector<std::string>(w.begin() + 28, w.end());
  }
  FakeBoard board;
  SettingsValues shown;
};

TEST_F(EditSettingsTest, CancelWritesAndChangesNothing) {
  const int fonts = board.glyphs.created;
  Edit([](SettingsValues& v) { v.colorStdOn = 4; }, false);
  EXPECT_TRUE(board.store.Writes().empty());
  EXPECT_EQ(board.State().colorStdOn, 1);
  EXPECT_EQ(board.glyphs.created, fonts);
}

TEST_F(EditSettingsTest, OkUnchangedRewritesBothFontSectionsOnly) {
  const int fonts = board.glyphs.created;
  Edit([](SettingsValues&) {});
  EXPECT_TRUE(DataWrites().empty());
  EXPECT_EQ(board.glyphs.created, fonts + 2);
  EXPECT_EQ(board.window.erasures, 0);
  EXPECT_EQ(shown.commentSpeed, 50);
  EXPECT_EQ(shown.colorStdOff, 7);
  EXPECT_EQ(shown.logFont16, DefaultLogFont(-16));
}

TEST_F(EditSettingsTest, AStandardColourIsAppliedOnlyWhileAStandardMessageShows) {
  PanelState& s = board.State();
  Edit([](SettingsValues& v) { v.colorStdOn = 6; });
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/commentcolor_e"}));
  EXPECT_EQ(s.colorStdOn, 6);
  EXPECT_EQ(s.stripUpper.Entry(kLitEntry), (Rgb{255, 255, 0}));

  board.store.ClearWrites();
  s.phase = kPhaseSplit;
  Edit([](SettingsValues& v) { v.colorStdOn = 2; });
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/commentcolor_e"}));
  EXPECT_EQ(s.colorStdOn, 2);
  EXPECT_EQ(s.stripUpper.Entry(kLitEntry), (Rgb{255, 255, 0}));  // until the next message
}

TEST_F(EditSettingsTest, TheSplitBackgroundRecoloursBothStripsAndTheWindow) {
  PanelState& s = board.State();
  s.phase = kPhaseSplit;
  bool lowerFirst = false;
  board.window.onInvalidate = [&](bool erase) {
    // The erase comes with the upper strip's background: the lower strip has it already.
    if (erase) lowerFirst = s.stripLower.Entry(kBackgroundEntry) == Rgb{0, 255, 255};
  };
  Edit([](SettingsValues& v) { v.colorSplitBack = 5; });
  EXPECT_TRUE(lowerFirst);
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/splitcolor_b"}));
  EXPECT_EQ(s.stripLower.Entry(kBackgroundEntry), (Rgb{0, 255, 255}));
  EXPECT_EQ(s.stripUpper.Entry(kBackgroundEntry), (Rgb{0, 255, 255}));
  EXPECT_EQ(s.ctlColorIndex, 5);
  EXPECT_EQ(board.window.erasures, 1);
}

TEST_F(EditSettingsTest, RowsAreWrittenInTheirOrder) {
  Edit([](SettingsValues& v) {
    v.clockMode = 1;
    v.commentSpeed = 200;
    v.colorLowerOff = 3;
    v.colorStdOff = 2;
    v.showModeDialog = 0;
  });
  EXPECT_EQ(DataWrites(),
            (std::vector<std::string>{"Data/commentcolor_d", "Data/splitcolor_d_d",
                                      "Data/commentspeed", "Data/Start", "Data/Clock"}));
  EXPECT_EQ(board.State().commentSpeed, 200);
}

TEST_F(EditSettingsTest, TheClockToggleBlanksTheFirstColumnsAndRepaints) {
  PanelState& s = board.State();
  s.columns[0] = 0xFFFF;
  s.columns[95] = 0xFFFF;
  s.columns[96] = 0xFFFF;
  const int paints = board.window.invalidations;
  Edit([](SettingsValues& v) { v.clockMode = 1; });
  EXPECT_EQ(s.columns[0], 0);
  EXPECT_EQ(s.columns[95], 0);
  EXPECT_EQ(s.columns[96], 0xFFFF);
  EXPECT_EQ(board.window.invalidations, paints + 1);
  EXPECT_EQ(s.clockMode, 1);
}

TEST_F(EditSettingsTest, OneScheduleMinuteWritesOnlyItsKey) {
  Edit([](SettingsValues& v) { v.scheduleMin[3] = 45; });
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/ScheduleMin3"}));
  EXPECT_EQ(board.State().scheduleMin[3], 45);
  board.store.ClearWrites();
  Edit([](SettingsValues& v) {
    v.scheduleSplit[10] = "1,2";
    v.scheduleHour[10] = 7;
  });
  EXPECT_EQ(DataWrites(),
            (std::vector<std::string>{"Data/ScheduleHour10", "Data/ScheduleSplit10"}));
}

TEST_F(EditSettingsTest, ModeAndFontsComeInAndTheModeNeverGoesOut) {
  PanelState& s = board.State();
  s.scheduleMode = 1;
  Edit([](SettingsValues& v) {
    v.scheduleMode = 0;
    v.logFont32.lfHeight = -28;
  });
  EXPECT_EQ(shown.scheduleMode, 1);
  EXPECT_EQ(s.scheduleMode, 1);
  EXPECT_EQ(s.logFont32.lfHeight, -28);
  EXPECT_EQ(std::get<int32_t>(*board.store.Get("Font32", "lfHeight")), -28);
  auto* font = dynamic_cast<FakeFont*>(s.font32.Get().get());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Description().lfHeight, -28);
}

}  // namespace
}  // namespace ledboard::testing
