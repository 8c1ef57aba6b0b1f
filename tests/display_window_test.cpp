/*
 * Checks how the board reacts to its start, clicks, ticks and close requests, by calling its
 * handlers directly on fakes that count or record the effects. A test stores settings and scripts
 * dialogs, then calls Make and Start, and afterwards compares timers, cursor count, dialogs and
 * started workers. Workers run inline, so a call that starts one comes back only when that worker
 * has left its loop. The sleep hook of the fake clock is therefore the place where a test acts
 * while playback runs. The cursor is a running count: hiding takes one off, showing adds one, so a
 * change left unpaired shows up as a shifted number.
 */
#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

class DisplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.files.Put("comment1.txt", "AB");
    // An inline worker must stop somewhere: a click at its first sleep pauses it.
    board.clock.onSleep = [this](uint32_t) {
      // The board pointer is null until Make has run. The two playback checks matter because a
      // click toggles: on a paused board it would resume and start another worker instead of
      // stopping this one.
      Board* b = board.board.get();
      if (clickWhilePlaying && b != nullptr && board.Parts().playback.InLoop() &&
          !board.Parts().playback.Paused()) {
        b->OnLeftClick();
      }
    };
  }
  // Start = 0 turns the mode question off, so Start() goes straight into the stored mode. Call
  // this before Start().
  void StoreMode(int schedule, int clock) {
    board.store.Put(kSectionData, "Start", 0);
    board.store.Put(kSectionData, "Schedule", schedule);
    board.store.Put(kSectionData, "Clock", clock);
  }
  const Settings& Current() { return *board.Parts().settings.Current(); }
  FakeBoard board;
  bool clickWhilePlaying = true;
};

TEST_F(DisplayWindowTest, FirstStartAsksForTheModeAndStoresTheAnswer) {
  ModeSelectValues shown;
  // The callback plays the user: what it leaves in v is the answer, and its return value is OK
  // (true) or cancel (false). Here v stays as offered, so the preset mode 0 is what gets stored.
  board.dialogs.modeSelect = [&](ModeSelectValues& v) {
    shown = v;
    return true;
  };
  board.Make().Start();
  EXPECT_EQ(shown.mode, 0);
  EXPECT_EQ(shown.showAtStart, 1);
  std::vector<std::string> writes = board.store.Writes();
  // An assertion that stops the test, since the next lines index the first two writes. Their order
  // is checked too: the mode is written before the flag for asking.
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[0], "Data/Schedule");
  EXPECT_EQ(writes[1], "Data/Start");
  // Normal playback: message 1 loaded and a worker started.
  EXPECT_EQ(board.inlineThreads.started, 1);
  EXPECT_EQ(board.files.Reads().front(), "comment1.txt");
}

TEST_F(DisplayWindowTest, ModeDialogCancelWritesNothing) {
  board.store.Put(kSectionData, "Schedule", 1);
  // The callback changes the mode and then cancels, so a board that took over v regardless would
  // end in mode 0 with no schedule timer.
  board.dialogs.modeSelect = [](ModeSelectValues& v) {
    v.mode = 0;
    return false;
  };
  board.Make().Start();
  EXPECT_TRUE(board.store.Writes().empty());
  EXPECT_EQ(Current().scheduleMode, 1);
  EXPECT_TRUE(board.window.scheduleTimer);
}

TEST_F(DisplayWindowTest, StoredModeOutsideZeroAndOneChecksNoButton) {
  board.store.Put(kSectionData, "Schedule", 2);
  ModeSelectValues shown;
  board.dialogs.modeSelect = [&](ModeSelectValues& v) {
    shown = v;
    v.mode = -1;  // OK without a choice
    return true;
  };
  board.Make().Start();
  EXPECT_EQ(shown.mode, 2);
  // The store and the running settings differ here on purpose: the answer is stored raw as -1,
  // while the settings in use hold 1, so the board runs in schedule mode.
  EXPECT_EQ(std::get<int32_t>(*board.store.Get(kSectionData, "Schedule")), -1);
  EXPECT_EQ(Current().scheduleMode, 1);
}

TEST_F(DisplayWindowTest, WithoutTheQuestionTheModeIsReadAgain) {
  board.store.Put(kSectionData, "Start", 0);
  // Make comes before the second Put, so the board already exists when the store changes. Mode 1
  // can then only come from a read inside Start().
  board.Make();
  board.store.Put(kSectionData, "Schedule", 1);  // changed by another program meanwhile
  board.board->Start();
  EXPECT_EQ(board.dialogs.modeDialogs, 0);
  EXPECT_EQ(Current().scheduleMode, 1);
  // Schedule mode leaves playback paused although nobody clicked; the cursor is hidden once, hence
  // -1.
  EXPECT_TRUE(board.Parts().playback.Paused());
  EXPECT_EQ(board.window.cursor, -1);
}

// Unattended, nobody could answer the question: the stored mode, normal when none is stored,
// said in one line; the settings are left as they were.
TEST_F(DisplayWindowTest, UnattendedTheModeQuestionIsSkippedForTheStoredMode) {
  struct Case {
    // Without a value the Schedule key is not put at all, which tells a missing mode apart from a
    // stored 0.
    std::optional<int> storedSchedule;
    bool schedule;
    const char* line;
  };
  const Case cases[] = {
      {std::nullopt, false, "mode question skipped (unattended): normal mode, as stored"},
      {0, false, "mode question skipped (unattended): normal mode, as stored"},
      {1, true, "mode question skipped (unattended): schedule mode, as stored"},
  };
  for (const Case& c : cases) {
    // Each case needs its own board, and so its own sleep hook: the fixture's hook watches another
    // board, and the inline worker of normal mode would find no click to stop it.
    FakeBoard fresh;
    fresh.unattended = true;
    fresh.files.Put("comment1.txt", "AB");
    fresh.store.Put(kSectionData, "Start", 1);
    if (c.storedSchedule) fresh.store.Put(kSectionData, "Schedule", *c.storedSchedule);
    fresh.store.ClearWrites();
    fresh.clock.onSleep = [&](uint32_t) {
      if (fresh.Parts().playback.InLoop() && !fresh.Parts().playback.Paused()) {
        fresh.board->OnLeftClick();
      }
    };
    fresh.Make().Start();
    EXPECT_EQ(fresh.dialogs.modeDialogs, 0);
    EXPECT_EQ(fresh.Parts().settings.Current()->scheduleMode != 0, c.schedule);
    EXPECT_EQ(fresh.journal.Lines(), std::vector<std::string>{c.line});
    EXPECT_TRUE(fresh.store.Writes().empty());
    // The board is destroyed here, while the fakes and the hook that refers to them are still
    // alive.
    fresh.board.reset();
  }
}

TEST_F(DisplayWindowTest, ClockModeStartsWithAPictureAndTheClockTimer) {
  StoreMode(0, 1);
  board.Make().Start();
  // The phase is already the clock's although no tick was delivered, so Start() itself draws the
  // picture.
  EXPECT_EQ(board.board->Columns().Phase(), kPhaseClock);
  EXPECT_TRUE(board.window.clockTimer);
  EXPECT_EQ(board.inlineThreads.started, 0);
}

TEST_F(DisplayWindowTest, ScheduleModeClicksStopTheTimerWithTheSettingsThenStartItAgain) {
  StoreMode(1, 0);
  board.Make().Start();
  ASSERT_TRUE(board.window.scheduleTimer);
  ASSERT_EQ(board.window.cursor, -1);
  // With no playback worker in this mode, the click itself opens the settings before it returns.
  // The cursor goes from -1 to 0, and the second click takes it back to -1 without another dialog.
  board.board->OnLeftClick();
  EXPECT_FALSE(board.window.scheduleTimer);
  EXPECT_FALSE(board.Parts().schedule.Scrolling());
  EXPECT_EQ(board.window.cursor, 0);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  board.board->OnLeftClick();
  EXPECT_TRUE(board.window.scheduleTimer);
  EXPECT_TRUE(board.Parts().schedule.Scrolling());
  EXPECT_EQ(board.window.cursor, -1);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  // Playback stays paused through both clicks; resuming it here would start a worker beside the
  // schedule's own scrolling.
  EXPECT_TRUE(board.Parts().playback.Paused());
  EXPECT_EQ(board.inlineThreads.started, 0);
}

TEST_F(DisplayWindowTest, ClockModeClicksStopTheTimerWithTheSettingsThenStartItAgain) {
  StoreMode(0, 1);
  board.Make().Start();
  ASSERT_EQ(board.window.cursor, -1);
  board.board->OnLeftClick();
  EXPECT_FALSE(board.window.clockTimer);
  EXPECT_EQ(board.window.cursor, 0);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  // Paused holds both with the clock stopped and with it running, so it cannot tell whether the
  // clock is on; the timer does.
  EXPECT_TRUE(board.Parts().playback.Paused());
  board.board->OnLeftClick();
  EXPECT_TRUE(board.window.clockTimer);
  EXPECT_EQ(board.window.cursor, -1);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  EXPECT_TRUE(board.Parts().playback.Paused());
  EXPECT_EQ(board.inlineThreads.started, 0);
}

TEST_F(DisplayWindowTest, AClickPausesPlaybackAndTheWorkerOpensTheSettingsThenAClickResumes) {
  int cursorAtClick = 0;
  int settingsAtClick = -1;
  // Replaces the fixture's hook to take readings around the click, while the worker is still
  // inside its step. The start value -1 of settingsAtClick tells a click that never came from a
  // count of 0.
  board.clock.onSleep = [&](uint32_t) {
    Board& b = *board.board;
    if (!board.Parts().playback.InLoop() || board.Parts().playback.Paused()) return;
    const int cursor = board.window.cursor;
    b.OnLeftClick();
    cursorAtClick = board.window.cursor - cursor;
    settingsAtClick = board.dialogs.settingsDialogs;
  };
  board.Make().Start();
  EXPECT_EQ(cursorAtClick, +1);
  EXPECT_EQ(settingsAtClick, 0);  // the worker opens them after its step
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  EXPECT_TRUE(board.Parts().playback.Paused());
  EXPECT_FALSE(board.Parts().playback.InLoop());
  EXPECT_EQ(board.inlineThreads.started, 1);

  const int cursor = board.window.cursor;
  board.board->OnLeftClick();  // resumes; the new worker is paused again at its first sleep
  EXPECT_EQ(board.inlineThreads.started, 2);
  // The resume hides the cursor (-1) and the new worker's pause shows it again (+1), so the count
  // ends where it began.
  EXPECT_EQ(board.window.cursor - cursor, -1 + 1);
  EXPECT_EQ(board.dialogs.settingsDialogs, 2);
}

TEST_F(DisplayWindowTest, ResumeAfterTheClockPictureBlanksAndShowsTheAnnouncementPhase) {
  StoreMode(0, 1);
  board.dialogs.settings = [](SettingsValues& v) {
    v.settings.clockMode = 0;  // the clock switched off while it stands
    return true;
  };
  board.Make().Start();
  const ColumnBuffer& c = board.board->Columns();
  bool lit = false;
  // A column takes two words, so 192 words are 96 columns, twice the 48 on the panel. Something
  // must be lit now, or the blank check at the end would prove nothing.
  for (uint32_t i = 0; i < 192; ++i) lit = lit || WordAt(c, i) != 0;
  ASSERT_TRUE(lit);
  board.board->OnLeftClick();  // stops the clock; the settings switch it off
  // Switching the clock off in the dialog leaves its picture and phase in place; only the resuming
  // click replaces them.
  ASSERT_EQ(c.Phase(), kPhaseClock);
  board.board->OnLeftClick();
  // The worker took one step of an empty announcement.
  EXPECT_EQ(board.Parts().playback.MessageNumber(), 10);
  EXPECT_EQ(c.Phase(), kPhaseAnnouncement);
  EXPECT_EQ(c.ScrollPos(), 2u);
  for (uint32_t i = 0; i < 192; ++i) ASSERT_EQ(WordAt(c, i), 0) << i;
}

TEST_F(DisplayWindowTest, EnterAndEscapeNeverCloseTheBoard) {
  board.Make();
  board.board->OnReturnOrEscape();
  board.board->OnReturnOrEscape();
  EXPECT_EQ(board.window.quits, 0);
  // No sleep may be taken either, as these keys are handled without waiting for anything.
  EXPECT_EQ(board.clock.Sleeps(), 0);
}

TEST_F(DisplayWindowTest, ExitQuestionAnsweredYesShutsDown) {
  StoreMode(1, 0);
  board.Make().Start();
  // The answer has to be scripted before the question comes up. The right click only asks for a
  // close, which the fake window counts, so the test delivers the close request itself.
  board.window.ScriptAnswers({MessageAnswer::kYes});
  board.board->OnRightClick();
  EXPECT_EQ(board.window.closesRequested, 1);
  board.board->OnCloseRequest();
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "終了しますか？");
  EXPECT_EQ(boxes[0].caption, "終了確認");
  EXPECT_EQ(boxes[0].icon, MessageIcon::kQuestion);
  EXPECT_EQ(boxes[0].buttons, MessageButtons::kYesNo);
  EXPECT_FALSE(board.window.scheduleTimer);
  EXPECT_EQ(board.clock.ElapsedMs(), 0u);  // no pause: the stop ends the worker's sleep
  EXPECT_FALSE(board.Parts().schedule.RunRequested());
  EXPECT_EQ(board.window.quits, 1);
}

TEST_F(DisplayWindowTest, ExitQuestionAnsweredNoRestoresTheBoard) {
  StoreMode(1, 0);
  board.Make().Start();
  const int cursor = board.window.cursor;
  // No answer is scripted in this test, and the fake then declines. The right click stops the
  // scrolling before the question, and the declined close has to start it again.
  board.board->OnRightClick();
  EXPECT_FALSE(board.Parts().schedule.Scrolling());
  board.board->OnCloseRequest();
  EXPECT_TRUE(board.Parts().schedule.Scrolling());
  EXPECT_EQ(board.window.cursor, cursor);
  EXPECT_EQ(board.inlineThreads.started, 0);
  EXPECT_EQ(board.window.quits, 0);
  // The question is over: the schedule tick may draw the clock again.
  board.board->OnReturnOrEscape();
  EXPECT_EQ(board.window.quits, 0);
}

TEST_F(DisplayWindowTest, DecliningWhileTheWorkerRunsKeepsThatWorkerGoing) {
  int sleeps = 0;
  board.clock.onSleep = [&](uint32_t) {
    Board& b = *board.board;
    ++sleeps;
    // Both handlers run inside the worker's first sleep, so the worker has had no chance to leave
    // its loop. Reaching sleep 5 shows it went on, and one start in total shows no second worker
    // joined it. The click at sleep 5 is what lets Start() return.
    if (sleeps == 1) {
      b.OnRightClick();
      b.OnCloseRequest();  // declined while the worker is still inside its loop
    } else if (sleeps == 5) {
      b.OnLeftClick();
    }
  };
  board.Make().Start();
  EXPECT_EQ(sleeps, 5);
  EXPECT_EQ(board.inlineThreads.started, 1);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
}

TEST_F(DisplayWindowTest, DecliningWhilePausedStartsNoWorker) {
  board.Make().Start();
  // The fixture's click has already paused playback by the time Start() returns. Declining must
  // bring back that paused state, so the count of started workers stays at 1.
  ASSERT_TRUE(board.Parts().playback.Paused());
  const int cursor = board.window.cursor;
  board.board->OnRightClick();
  board.board->OnCloseRequest();
  EXPECT_EQ(board.inlineThreads.started, 1);
  EXPECT_EQ(board.window.cursor, cursor);  // the question's show and hide
}

TEST_F(DisplayWindowTest, DecliningInClockModeRestartsTheClockTimer) {
  StoreMode(0, 1);
  board.Make().Start();
  ASSERT_TRUE(board.window.clockTimer);
  board.board->OnRightClick();
  // The timer is already off after the right click, before any answer, so the decline has to turn
  // it on again.
  EXPECT_FALSE(board.window.clockTimer);
  board.board->OnCloseRequest();
  EXPECT_TRUE(board.window.clockTimer);
}

// Alt+F4 or the window manager's close button asks the same question; いいえ leaves the board
// exactly as it was: a schedule message still moves, the pointer as it was, the clock on.
TEST_F(DisplayWindowTest, ACloseWithoutARightClickAsksTheSameQuestionAndNoChangesNothing) {
  StoreMode(1, 0);
  board.Make().Start();
  const int cursor = board.window.cursor;
  // No right click came first, so nothing was stopped or shown beforehand. Undoing a right click's
  // changes here would leave the cursor count off by one.
  board.board->OnCloseRequest();
  EXPECT_EQ(board.window.Boxes().size(), 1u);
  EXPECT_TRUE(board.Parts().schedule.Scrolling());
  EXPECT_EQ(board.window.cursor, cursor);
  EXPECT_TRUE(board.window.scheduleTimer);
  EXPECT_EQ(board.window.quits, 0);
}

TEST_F(DisplayWindowTest, ACloseWithoutARightClickInClockModeLeavesTheClockRunning) {
  StoreMode(0, 1);
  board.Make().Start();
  // Taken after Start() has hidden the cursor, so the comparison covers the question alone.
  const int cursor = board.window.cursor;
  board.board->OnCloseRequest();
  EXPECT_TRUE(board.window.clockTimer);
  EXPECT_EQ(board.window.cursor, cursor);
}

TEST_F(DisplayWindowTest, EachTimerRunsItsOwnTick) {
  StoreMode(1, 1);
  // Start() is left out, so no picture is drawn beforehand and each phase seen below comes from
  // the tick just called.
  board.Make();
  board.board->OnScheduleTick();  // the first tick only arms the clock
  EXPECT_EQ(board.board->Columns().Phase(), kPhaseStandard);
  board.board->OnClockTick();
  EXPECT_EQ(board.board->Columns().Phase(), kPhaseClock);
}

}  // namespace
}  // namespace ledboard::testing
