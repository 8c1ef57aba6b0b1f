#include <gtest/gtest.h>

#include "app/settings_keys.h"
#include "fakes/fake_platform.h"

namespace ledboard::testing {
namespace {

class DisplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.files.Put("comment1.txt", "AB");
    // An inline worker must stop somewhere: the first sleep pauses it.
    board.clock.onSleep = [this](uint32_t) {
      if (board.dialog) board.State().paused = 1;
    };
  }
  FakeBoard board;
};

TEST_F(DisplayWindowTest, FirstStartAsksForTheModeAndStoresTheAnswer) {
  ModeSelectValues shown;
  board.dialogs.modeSelect = [&](ModeSelectValues& v) {
    shown = v;
    return true;
  };
  board.Make().OnInitDialog();
  EXPECT_EQ(shown.mode, 0);
  EXPECT_EQ(shown.showAtStart, 1);
  std::vector<std::string> writes = board.store.Writes();
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[0], "Data/Schedule");
  EXPECT_EQ(writes[1], "Data/Start");
  // Normal playback: message 1 loaded and a worker started.
  EXPECT_EQ(board.inlineThreads.started, 1);
  EXPECT_EQ(board.files.Reads().front(), "comment1.txt");
}

TEST_F(DisplayWindowTest, ModeDialogCancelWritesNothing) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.dialogs.modeSelect = [](ModeSelectValues& v) {
    v.mode = 0;
    return false;
  };
  board.Make().OnInitDialog();
  EXPECT_TRUE(board.store.Writes().empty());
  EXPECT_EQ(board.State().scheduleMode, 1);
  EXPECT_TRUE(board.window.TimerRunning(kScheduleTimer));
}

TEST_F(DisplayWindowTest, StoredModeOutsideZeroAndOneChecksNoButton) {
  board.store.Put(kSectionData, "Schedule", 2);
  ModeSelectValues shown;
  board.dialogs.modeSelect = [&](ModeSelectValues& v) {
    shown = v;
    v.mode = -1;  // OK without a choice
    return true;
  };
  board.Make().OnInitDialog();
  EXPECT_EQ(shown.mode, 2);
  EXPECT_EQ(std::get<int32_t>(*board.store.Get(kSectionData, "Schedule")), -1);
  EXPECT_EQ(board.State().scheduleMode, 1);
}

TEST_F(DisplayWindowTest, WithoutTheQuestionTheModeIsReadAgain) {
  board.store.Put(kSectionData, "Start", 0);
  board.Make();
  board.store.Put(kSectionData, "Schedule", 1);  // changed by another program meanwhile
  board.dialog->OnInitDialog();
  EXPECT_EQ(board.dialogs.modeDialogs, 0);
  EXPECT_EQ(board.State().scheduleMode, 1);
  EXPECT_EQ(board.State().paused, 1);
  EXPECT_EQ(board.window.cursor, -1);
}

TEST_F(DisplayWindowTest, ClockModeStartsWithAPictureAndTimerTwo) {
  board.store.Put(kSectionData, "Start", 0);
  board.store.Put(kSectionData, "Clock", 1);
  board.Make().OnInitDialog();
  EXPECT_EQ(board.State().phase, kPhaseClock);
  EXPECT_TRUE(board.window.TimerRunning(kClockTimer));
  EXPECT_EQ(board.State().clockTimerOn, 1);
  EXPECT_EQ(board.inlineThreads.started, 0);
}

struct ClickCase {
  const char* name;
  int scheduleMode, clockMode, scheduleTimerOn, clockTimerOn, paused;
  // Expected afterwards.
  int cursorChange;
  bool settingsOpened;
  bool workerStarted;
  int timerId;        // the timer the click starts or stops (0: none)
  bool timerRunning;  // its state afterwards
  int pausedAfter;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class LeftClickTest : public DisplayWindowTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(LeftClickTest, FirstMatchingRowDecides) {
  const ClickCase& c = GetParam();
  board.Make();
  PanelState& s = board.State();
  s.scheduleMode = c.scheduleMode;
  s.clockMode = c.clockMode;
  s.scheduleTimerOn = c.scheduleTimerOn;
  s.clockTimerOn = c.clockTimerOn;
  s.paused = c.paused;
  s.scheduleLastHour = 7;
  s.scheduleLastMin = 30;
  if (c.timerId != 0 && !c.timerRunning) board.window.SetTimer(c.timerId, 1000);
  board.dialog->OnLButtonDown();
  EXPECT_EQ(board.window.cursor, c.cursorChange);
  EXPECT_EQ(board.dialogs.settingsDialogs, c.settingsOpened ? 1 : 0);
  EXPECT_EQ(board.inlineThreads.started, c.workerStarted ? 1 : 0);
  if (c.timerId != 0) {
    EXPECT_EQ(board.window.TimerRunning(c.timerId), c.timerRunning);
  }
  if (!c.workerStarted) {
    EXPECT_EQ(s.paused, c.pausedAfter);
  }
  EXPECT_EQ(s.scheduleLastHour, 0);
  EXPECT_EQ(s.scheduleLastMin, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LeftClickTest,
    ::testing::Values(
        ClickCase{"ScheduleStopped", 1, 0, 0, 0, 1, -1, false, false, kScheduleTimer, true, 1},
        ClickCase{"ScheduleRunning", 1, 0, 1, 0, 1, +1, true, false, kScheduleTimer, false, 1},
        ClickCase{"ClockStopped", 0, 1, 0, 0, 0, -1, false, false, kClockTimer, true, 1},
        ClickCase{"ClockRunning", 0, 1, 0, 1, 0, +1, true, false, kClockTimer, false, 1},
        ClickCase{"PlaybackRunning", 0, 0, 0, 0, 0, +1, false, false, 0, false, 1},
        // The inline worker runs until its first sleep, then opens the settings itself.
        ClickCase{"PlaybackPaused", 0, 0, 0, 0, 1, -1, true, true, 0, false, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(DisplayWindowTest, ResumeAfterTheClockPictureBlanksAndShowsTheAnnouncementPhase) {
  board.Make();
  PanelState& s = board.State();
  s.paused = 1;
  s.phase = kPhaseClock;
  s.columns[100] = 0xFFFF;
  s.textLength = 5;
  board.clock.onSleep = [&](uint32_t) { s.paused = 1; };
  board.dialog->OnLButtonDown();
  // The worker took one step of an empty announcement.
  EXPECT_EQ(s.messageNumber, 10);
  EXPECT_EQ(s.phase, kPhaseAnnouncement);
  EXPECT_EQ(s.scrollPos, 2u);
  EXPECT_EQ(s.columns[100], 0);
}

TEST_F(DisplayWindowTest, EnterAndEscapeNeverCloseTheBoard) {
  board.Make();
  EXPECT_TRUE(board.dialog->OnCommand(kIdOk));
  EXPECT_TRUE(board.dialog->OnCommand(kIdCancel));
  EXPECT_EQ(board.window.modalRunsEnded, 0);
  EXPECT_EQ(board.clock.Sleeps(), 0);
}

TEST_F(DisplayWindowTest, ExitQuestionAnsweredYesShutsDown) {
  board.Make();
  PanelState& s = board.State();
  s.paused = 1;
  board.window.SetTimer(kScheduleTimer, 1000);
  board.window.ScriptAnswers({MessageAnswer::kYes});
  board.dialog->OnRButtonDown();
  EXPECT_EQ(board.window.closesPosted, 1);
  board.dialog->OnClose();
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "終了しますか？");
  EXPECT_EQ(boxes[0].caption, "終了確認");
  EXPECT_EQ(boxes[0].icon, MessageIcon::kQuestion);
  EXPECT_EQ(boxes[0].buttons, MessageButtons::kYesNo);
  EXPECT_EQ(s.closing, 1);
  EXPECT_FALSE(board.window.TimerRunning(kScheduleTimer));
  EXPECT_EQ(board.clock.ElapsedMs(), 200u);
  EXPECT_EQ(s.scheduleRunFlag, 0);
  EXPECT_EQ(board.window.modalRunsEnded, 1);
}

TEST_F(DisplayWindowTest, ExitQuestionAnsweredNoRestoresTheBoard) {
  board.Make();
  PanelState& s = board.State();
  s.scheduleTimerOn = 1;
  s.paused = 1;  // schedule mode: no worker may start
  s.scheduleMode = 1;
  board.dialog->OnRButtonDown();
  EXPECT_EQ(s.scheduleTimerOn, 0);
  EXPECT_EQ(s.closeRequested, 1);
  board.dialog->OnClose();
  EXPECT_EQ(s.closing, 0);
  EXPECT_EQ(s.scheduleTimerOn, 1);
  EXPECT_EQ(s.closeRequested, 0);
  EXPECT_EQ(board.window.cursor, 0);
  EXPECT_EQ(board.inlineThreads.started, 0);
  EXPECT_EQ(board.window.modalRunsEnded, 0);
}

TEST_F(DisplayWindowTest, DecliningRestartsPlaybackOnlyWhenItWasRunning) {
  board.Make();
  PanelState& s = board.State();
  s.paused = 0;
  board.dialog->OnRButtonDown();
  board.dialog->OnClose();
  EXPECT_EQ(board.inlineThreads.started, 1);

  s.paused = 1;
  board.dialog->OnRButtonDown();
  board.dialog->OnClose();
  EXPECT_EQ(board.inlineThreads.started, 1);
  EXPECT_EQ(board.window.cursor, 0);  // still visible after the paused case's show and hide
}

TEST_F(DisplayWindowTest, DecliningInClockModeRestartsTheClockTimer) {
  board.Make();
  PanelState& s = board.State();
  s.clockMode = 1;
  s.clockTimerOn = 1;
  s.paused = 1;
  board.window.SetTimer(kClockTimer, 1000);
  board.dialog->OnRButtonDown();
  EXPECT_FALSE(board.window.TimerRunning(kClockTimer));
  board.dialog->OnClose();
  EXPECT_TRUE(board.window.TimerRunning(kClockTimer));
}

TEST_F(DisplayWindowTest, ACloseWithoutARightClickAsksTheSameQuestion) {
  board.Make();
  PanelState& s = board.State();
  s.paused = 1;
  s.scheduleTimerOn = 1;
  board.dialog->OnClose();
  EXPECT_EQ(board.window.Boxes().size(), 1u);
  EXPECT_EQ(s.scheduleTimerOn, 0);  // the copy of the last right click: none yet
  EXPECT_EQ(board.window.cursor, -1);
}

TEST_F(DisplayWindowTest, TimerIdsDispatch) {
  board.Make();
  PanelState& s = board.State();
  s.clockMode = 1;
  board.dialog->OnTimer(3);
  EXPECT_EQ(s.phase, kPhaseStandard);
  board.dialog->OnTimer(kClockTimer);
  EXPECT_EQ(s.phase, kPhaseClock);
}

}  // namespace
}  // namespace ledboard::testing
