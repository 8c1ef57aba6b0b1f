/*
 * Checks what running the settings flow does to the stored keys, the current settings, the fonts,
 * the strips and the window. Each test passes Edit a function that plays the user in the dialog;
 * Edit installs it in the fake dialogs and runs the flow. The outcome is then read from the memory
 * store's list of writes and from the parts. The board, its parts and the last values shown are
 * shared by the Edit calls within a test, so a second Edit starts from what the first one left.
 */
#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

class EditSettingsTest : public ::testing::Test {
 protected:
  // Makes the parts on first use, so a test can fill the store before that. The erasure count
  // restarts after the setup, and tests then count only their own erasures.
  BoardParts& Parts() {
    if (!parts) {
      parts = board.MakeParts();
      parts->messages.ShowStandardColors();
      board.window.erasures = 0;
    }
    return *parts;
  }
  const Settings& Current() { return *Parts().settings.Current(); }
  // Runs the settings with the dialog's answer: `change` edits the copies, OK when true.
  void Edit(const std::function<void(SettingsValues&)>& change, bool ok = true) {
    // The lambda refers to this call's arguments, so it is meant only for the Run below; a further
    // run goes through Edit again.
    board.dialogs.settings = [&](SettingsValues& v) {
      // Copied before the change, so shown holds what the flow handed to the dialog and not the
      // answer.
      shown = v;
      change(v);
      return ok;
    };
    Parts().flow.Run();
  }
  // The writes after the two font sections.
  std::vector<std::string> DataWrites() {
    // Each font section takes 14 writes, at 0 to 13 and 14 to 27, so the data keys start at 28.
    // The list grows until ClearWrites, which is why a test clears it before a second Edit.
    std::vector<std::string> w = board.store.Writes();
    EXPECT_GE(w.size(), 28u);
    EXPECT_EQ(w[0], "Font16/lfHeight");
    EXPECT_EQ(w[13], "Font16/lfFaceName");
    EXPECT_EQ(w[14], "Font32/lfHeight");
    EXPECT_EQ(w[27], "Font32/lfFaceName");
    return std::vector<std::string>(w.begin() + 28, w.end());
  }
  FakeBoard board;
  std::unique_ptr<BoardParts> parts;
  SettingsValues shown;
};

TEST_F(EditSettingsTest, CancelWritesAndChangesNothing) {
  Parts();
  // Counted after Parts() so that fonts created during setup are not taken for the flow's.
  const int fonts = board.glyphs.created;
  Edit([](SettingsValues& v) { v.settings.colorStdOn = 4; }, false);
  EXPECT_TRUE(board.store.Writes().empty());
  EXPECT_EQ(Current().colorStdOn, 1);
  EXPECT_EQ(board.glyphs.created, fonts);
}

TEST_F(EditSettingsTest, OkUnchangedRewritesBothFontSectionsOnly) {
  Parts();
  const int fonts = board.glyphs.created;
  Edit([](SettingsValues&) {});
  EXPECT_TRUE(DataWrites().empty());
  // Both fonts are created again even though their descriptions did not change.
  EXPECT_EQ(board.glyphs.created, fonts + 2);
  EXPECT_EQ(board.window.erasures, 0);
  EXPECT_EQ(shown.settings.commentSpeed, 50);
  EXPECT_EQ(shown.settings.colorStdOff, 7);
  EXPECT_EQ(shown.splitFont, DefaultFontDescription(-16));
}

TEST_F(EditSettingsTest, AStandardColourIsAppliedOnlyWhileAStandardMessageShows) {
  Edit([](SettingsValues& v) { v.settings.colorStdOn = 6; });
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/commentcolor_e"}));
  EXPECT_EQ(Current().colorStdOn, 6);
  EXPECT_EQ(StripColor(*parts->strips.UpperImages(), kLitEntry), (Rgb{255, 255, 0}));

  board.store.ClearWrites();
  // From here the split phase shows, so the next colour is stored and becomes current while the
  // strip keeps the yellow of colour 6.
  parts->columns.Show(kPhaseSplit);
  Edit([](SettingsValues& v) { v.settings.colorStdOn = 2; });
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/commentcolor_e"}));
  EXPECT_EQ(Current().colorStdOn, 2);
  EXPECT_EQ(StripColor(*parts->strips.UpperImages(), kLitEntry),
            (Rgb{255, 255, 0}));  // until the next message
}

TEST_F(EditSettingsTest, TheSplitBackgroundRecoloursBothStripsAndTheWindow) {
  Parts().columns.Show(kPhaseSplit);
  bool lowerFirst = false;
  board.window.onRepaint = [&](bool erase) {
    // The erase comes with the upper strip's background: the lower strip has it already.
    if (erase)
      lowerFirst = StripColor(*parts->strips.LowerImages(), kBackgroundEntry) == Rgb{0, 255, 255};
  };
  Edit([](SettingsValues& v) { v.settings.colorSplitBack = 5; });
  EXPECT_TRUE(lowerFirst);
  // One setting colours both strips, yet only one key is written.
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/splitcolor_b"}));
  EXPECT_EQ(StripColor(*parts->strips.LowerImages(), kBackgroundEntry), (Rgb{0, 255, 255}));
  EXPECT_EQ(StripColor(*parts->strips.UpperImages(), kBackgroundEntry), (Rgb{0, 255, 255}));
  EXPECT_EQ(parts->strips.BackgroundIndex(), 5);
  EXPECT_EQ(board.window.erasures, 1);
}

TEST_F(EditSettingsTest, RowsAreWrittenInTheirOrder) {
  // Assigned in a different order from the expected writes, so the test shows that the flow's
  // order decides: the clock is set first here and written last.
  Edit([](SettingsValues& v) {
    v.settings.clockMode = 1;
    v.settings.commentSpeed = 200;
    v.settings.colorLowerOff = 3;
    v.settings.colorStdOff = 2;
    v.settings.showModeDialog = 0;
  });
  EXPECT_EQ(DataWrites(),
            (std::vector<std::string>{"Data/commentcolor_d", "Data/splitcolor_d_d",
                                      "Data/commentspeed", "Data/Start", "Data/Clock"}));
  EXPECT_EQ(Current().commentSpeed, 200);
}

TEST_F(EditSettingsTest, TheClockToggleBlanksTheFirstColumnsAndRepaints) {
  // Words 95 and 96 stand on either side of the edge: the toggle clears the first 96 words and
  // leaves the next one.
  Parts().columns.Edit([](ColumnSpans spans) {
    spans.text[0] = 0xFFFF;
    spans.text[95] = 0xFFFF;
    spans.text[96] = 0xFFFF;
  });
  const int paints = board.window.repaints;
  Edit([](SettingsValues& v) { v.settings.clockMode = 1; });
  EXPECT_EQ(WordAt(parts->columns, 0), 0);
  EXPECT_EQ(WordAt(parts->columns, 95), 0);
  EXPECT_EQ(WordAt(parts->columns, 96), 0xFFFF);
  EXPECT_EQ(board.window.repaints, paints + 1);
  EXPECT_EQ(Current().clockMode, 1);
}

TEST_F(EditSettingsTest, OneScheduleMinuteWritesOnlyItsKey) {
  // The schedule index counts from 0 and the keys from 1, so entry 2 is written as ScheduleMin3
  // and entry 9 below as ScheduleHour10.
  Edit([](SettingsValues& v) { v.settings.schedule[2].minute = 45; });
  EXPECT_EQ(DataWrites(), (std::vector<std::string>{"Data/ScheduleMin3"}));
  EXPECT_EQ(Current().schedule[2].minute, 45);
  board.store.ClearWrites();
  Edit([](SettingsValues& v) {
    v.settings.schedule[9].split = "1,2";
    v.settings.schedule[9].hour = 7;
  });
  EXPECT_EQ(DataWrites(),
            (std::vector<std::string>{"Data/ScheduleHour10", "Data/ScheduleSplit10"}));
}

TEST_F(EditSettingsTest, ModeAndFontsComeInAndTheModeNeverGoesOut) {
  // This has to come before the first Edit, which makes the parts. Put does not add to the list of
  // writes, so the search at the end sees only the flow's own.
  board.store.Put(kSectionData, "Schedule", 1);
  Edit([](SettingsValues& v) {
    v.settings.scheduleMode = 0;
    v.standardFont.lfHeight = -28;
  });
  // The stored mode 1 reached the dialog, but the 0 set there is dropped: the current mode stays 1
  // and no write of the key follows.
  EXPECT_EQ(shown.settings.scheduleMode, 1);
  EXPECT_EQ(Current().scheduleMode, 1);
  EXPECT_EQ(parts->fonts.Description(FontRole::kStandard).lfHeight, -28);
  EXPECT_EQ(std::get<int32_t>(*board.store.Get("Font32", "lfHeight")), -28);
  auto font = std::dynamic_pointer_cast<FakeFont>(parts->fonts.Font(FontRole::kStandard));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Description().lfHeight, -28);
  const std::vector<std::string> writes = board.store.Writes();
  EXPECT_EQ(std::find(writes.begin(), writes.end(), "Data/Schedule"), writes.end());
}

// One OK is one write of the file; a write that fails says so and leaves the file as it was.
TEST_F(EditSettingsTest, OneOkIsOneWriteAndAFailedOneSaysSo) {
  Parts();
  // Flushes are compared with a count taken after setup; the fonts and the colour together may add
  // only one.
  const int before = board.store.Flushes();
  Edit([](SettingsValues& v) { v.settings.colorStdOn = 4; });
  EXPECT_EQ(board.store.Flushes(), before + 1);
  EXPECT_TRUE(board.window.Boxes().empty());
  board.store.failFlushes = true;
  Edit([](SettingsValues& v) { v.settings.colorStdOn = 5; });
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "/memory/ledboard.confに設定を保存できません。");
  EXPECT_EQ(boxes[0].icon, MessageIcon::kWarning);
  // Get reads only flushed values, so the store still has the 4 of the first Edit while the board
  // uses 5.
  EXPECT_EQ(std::get<int32_t>(*board.store.Get(kSectionData, "commentcolor_e")), 4);
  EXPECT_EQ(Current().colorStdOn, 5);  // the board goes on with it
}

}  // namespace
}  // namespace ledboard::testing
