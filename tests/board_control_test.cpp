// Commands from outside the board: what the control core writes or refuses, and what notices,
// pauses and resumes do to a board in each mode.
#include "control/control_core.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "playback/message_loader.h"
#include "schedule_fixture.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

// A control core on a board of fakes, its writes queued as a running board's are.
class ControlCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.store.Put(kSectionData, "Start", 0);
    board.files.PutAllMessages("AB", "H", "abc");
  }
  ControlCore& Core() {
    if (!core) {
      board.Make();
      queue.emplace(writer, board.inlineThreads, board.window);
      core.emplace(writer, board.codec, *queue, *board.board, journal);
    }
    return *core;
  }
  // SetMessage's answer, which the inline writer gives at once.
  std::optional<std::string> Set(const std::string& kind, int64_t number, const std::string& text) {
    std::optional<std::string> answer = "no answer";
    Core().SetMessage(kind, number, text,
                      [&](const std::optional<std::string>& why) { answer = why; });
    return answer;
  }
  std::string File(const std::string& name) {
    const FileReadResult read = board.files.ReadWhole(name, kMaxMessageFileBytes);
    return read.status == FileReadStatus::kOk ? std::string(read.bytes.begin(), read.bytes.end())
                                              : "(none)";
  }
  FakeBoard board;
  RecordingJournal journal{board.journal};
  MessageWriter writer{board.files, board.codec};
  std::optional<MessageFileQueue> queue;
  std::optional<ControlCore> core;
};

TEST_F(ControlCoreTest, ASetWritesItsFileOrIsRefusedWithItsReasonInTheJournal) {
  struct Case {
    std::string kind;
    int64_t number;
    std::string text;
    std::string file;    // the file written, or "" for a refusal
    std::string result;  // the file's bytes, or the start of the reason
  };
  const Case cases[] = {
      {"comment", 3, "Hello", "comment3.txt", "Hello"},
      {"headline", 10, "電光", "headline10.txt", "\x93\x64\x8C\xF5"},
      {"comment_split", 1, "", "comment_split1.txt", ""},
      {"comment_split", 2, "Hi 😀", "comment_split2.txt", "\xEF\xBB\xBFHi 😀"},
      {"footer", 1, "x", "", "no kind of message is called \"footer\""},
      {"Comment", 1, "x", "", "no kind of message is called \"Comment\""},
      {"comment", 0, "x", "", "message 0 does not exist"},
      {"comment", 11, "x", "", "message 11 does not exist"},
      {"comment", -4294967296, "x", "", "message -4294967296 does not exist"},
      {"comment", 1, "caf\xC3", "", "the text is not valid UTF-8"},
      {"comment", 1, std::string("a\0b", 3), "", "the text holds a control character (U+0000)"},
      {"comment", 1, "bell\a", "", "the text holds a control character (U+0007)"},
      {"comment", 1, std::string(100 * 1024, 'x'), "", "the text is too large"},
  };
  for (const Case& c : cases) {
    const std::string before = File("comment1.txt");
    const std::optional<std::string> why = Set(c.kind, c.number, c.text);
    if (c.file.empty()) {
      ASSERT_TRUE(why) << c.result;
      EXPECT_EQ(why->substr(0, c.result.size()), c.result) << *why;
      EXPECT_EQ(File("comment1.txt"), before) << c.result;
      ASSERT_FALSE(board.journal.Lines().empty());
      EXPECT_NE(board.journal.Lines().back().find(*why), std::string::npos);
      EXPECT_EQ(Core().State()->lastProblem, board.journal.Lines().back());
    } else {
      EXPECT_EQ(why, std::nullopt) << c.file;
      EXPECT_EQ(File(c.file), c.result) << c.file;
    }
  }
}

TEST_F(ControlCoreTest, AWriteThatFailsIsReportedToItsCallerAndInTheJournal) {
  board.files.writeFault = "Read-only file system";
  EXPECT_EQ(Set("comment", 2, "x"), "cannot write /memory/comment2.txt: Read-only file system");
  EXPECT_EQ(File("comment2.txt"), "AB");
  EXPECT_EQ(Core().State()->lastProblem,
            "set comment 2 failed: cannot write /memory/comment2.txt: Read-only file system");
}

TEST_F(ControlCoreTest, WithoutABoardOnlyMessagesAreSetAndTheRestSaysThereIsNone) {
  ControlCore alone(writer, board.codec);
  std::optional<std::string> answer = "no answer";
  alone.SetMessage("headline", 4, "x",
                   [&](const std::optional<std::string>& why) { answer = why; });
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_EQ(File("headline4.txt"), "x");
  EXPECT_EQ(alone.Notify("x"), kNoBoard);
  EXPECT_EQ(alone.Pause(), kNoBoard);
  EXPECT_EQ(alone.Resume(), kNoBoard);
  EXPECT_EQ(alone.State(), std::nullopt);
  EXPECT_TRUE(board.journal.Lines().empty());
}

TEST_F(ControlCoreTest, NoticesAreCheckedShownAsMessageFilesAreAndQueuedUpToTheirLimit) {
  EXPECT_EQ(Core().Notify(""), "a notice needs a text");
  EXPECT_EQ(Core().Notify("caf\xC3"), "the text is not valid UTF-8");
  EXPECT_EQ(Core().Notify(std::string(3000, 'x')).value().substr(0, 21), "the text is too large");
  ASSERT_EQ(Core().Notify("電光 ☃"), std::nullopt);
  for (std::size_t i = 1; i < kMaxWaitingNotices; ++i) ASSERT_EQ(Core().Notify("n"), std::nullopt);
  const std::optional<std::string> full = Core().Notify("one too many");
  ASSERT_TRUE(full);
  EXPECT_NE(full->find("notices wait to be shown already"), std::string::npos);
  EXPECT_NE(Core().State()->lastProblem.find("notify refused: 8 notices wait"), std::string::npos);
  // Code page 932, a character it lacks as the geta mark.
  EXPECT_EQ(board.Parts().notices.Take(), Sjis("電光 〓"));
}

TEST(BoardStateJsonTest, StringsAreEscaped) {
  EXPECT_EQ(
      BoardStateJson({"normal", "comment3", false, ""}),
      R"({"mode":"normal","message":"comment3","paused":false,"last_problem":"","display":"on"})");
  EXPECT_EQ(
      BoardStateJson({"clock", "clock", true, "a \"b\"\\c\n電", 0, true}),
      R"({"mode":"clock","message":"clock","paused":true,"last_problem":"a \"b\"\\c\u000a電","display":"off"})");
}

// The service manager's status line names what shows as an operator would.
TEST(BoardStateSummaryTest, WhatShowsInAFewWords) {
  const std::pair<BoardState, std::string> cases[] = {
      {{"normal", "comment3", false, ""}, "standard 3/10"},
      {{"normal", "split10", false, ""}, "split 10/10"},
      {{"normal", "time", false, ""}, "time announcement"},
      {{"normal", "notice", false, ""}, "notice"},
      {{"normal", "", false, ""}, "blank"},
      {{"normal", "comment1", true, "a problem"}, "paused: standard 1/10"},
      {{"clock", "clock", false, ""}, "clock"},
      {{"schedule", "comment4", false, "", 2}, "schedule entry 2: standard 4/10"},
      {{"schedule", "", false, "", 0}, "schedule, no entry yet: blank"},
      {{"schedule", "clock", true, "", 7}, "paused: schedule entry 7: clock"},
  };
  for (const auto& [state, summary] : cases) {
    EXPECT_EQ(BoardStateSummary(state), summary) << BoardStateJson(state);
  }
}

// A board of fakes in one mode, started; its inline playback worker stops at a pause.
class OutsideCommandTest : public ::testing::Test {
 protected:
  void Start(int schedule, int clock) {
    board.store.Put(kSectionData, "Start", 0);
    board.store.Put(kSectionData, "Schedule", schedule);
    board.store.Put(kSectionData, "Clock", clock);
    board.files.PutAllMessages("AB", "H", "abc");
    board.Make().Start();
  }
  Board& B() { return *board.board; }
  FakeBoard board;
};

// What the service manager's watchdog is told: the board got on (its progress grew) or it
// stands still on purpose. A worker that stops stepping leaves the progress where it was.
TEST_F(OutsideCommandTest, ProgressGrowsWithEveryStepAndTickAndStandsStillOnlyOnPurpose) {
  std::vector<uint64_t> atSleeps;
  board.clock.onSleep = [&](uint32_t) {
    atSleeps.push_back(B().Progress());
    if (atSleeps.size() == 5) B().Pause();
  };
  board.store.Put(kSectionData, "Start", 0);
  board.files.PutAllMessages("AB", "H", "abc");
  EXPECT_TRUE(board.Make().StandsStill()) << "not started yet";
  B().Start();
  ASSERT_EQ(atSleeps.size(), 5u);
  for (std::size_t i = 1; i < atSleeps.size(); ++i) EXPECT_GT(atSleeps[i], atSleeps[i - 1]);
  EXPECT_TRUE(B().StandsStill()) << "paused";
  board.clock.onSleep = [&](uint32_t) {
    EXPECT_FALSE(B().StandsStill()) << "scrolling";
    board.window.modalOpen = true;
    EXPECT_TRUE(B().StandsStill()) << "a box open";
    board.window.modalOpen = false;
    B().Pause();
  };
  B().Resume();
}

TEST_F(OutsideCommandTest, TheClockAndAnIdleScheduleTickTheirProgress) {
  Start(0, 1);
  uint64_t before = B().Progress();
  B().OnClockTick();
  EXPECT_GT(B().Progress(), before);
  EXPECT_FALSE(B().StandsStill());
  B().OnLeftClick();  // the settings (of fakes) open and close; the clock stands
  B().OnLeftClick();
  EXPECT_FALSE(B().StandsStill());

  FakeBoard schedule;
  schedule.store.Put(kSectionData, "Start", 0);
  schedule.store.Put(kSectionData, "Schedule", 1);
  schedule.Make().Start();
  before = schedule.board->Progress();
  schedule.board->OnScheduleTick();  // no entry at all: nothing scrolls, the ticks count
  EXPECT_GT(schedule.board->Progress(), before);
  EXPECT_FALSE(schedule.board->StandsStill());
}

// The screen off pauses the board (nothing is drawn for a dark screen) and on again lets it go
// on, unless it was paused before; a display that cannot be switched changes nothing.
TEST_F(OutsideCommandTest, TheDisplaySwitchedOffPausesTheBoardAndOnAgainResumesIt) {
  Start(0, 1);  // clock mode: no worker to step through
  EXPECT_EQ(B().SwitchDisplay(false), std::nullopt);
  EXPECT_EQ(B().SwitchDisplay(false), std::nullopt);  // off already: asked once
  EXPECT_EQ(board.window.displaySwitches, std::vector<bool>{false});
  EXPECT_TRUE(B().State().displayOff);
  EXPECT_TRUE(B().State().paused);
  EXPECT_FALSE(board.window.clockTimer);
  EXPECT_TRUE(B().StandsStill());
  EXPECT_EQ(B().SwitchDisplay(true), std::nullopt);
  EXPECT_FALSE(B().State().displayOff);
  EXPECT_FALSE(B().State().paused);
  EXPECT_TRUE(board.window.clockTimer);
  // Paused before: the screen comes back, the board stays paused.
  EXPECT_EQ(B().Pause(), std::nullopt);
  B().SwitchDisplay(false);
  B().SwitchDisplay(true);
  EXPECT_TRUE(B().State().paused);
  EXPECT_EQ(board.window.displaySwitches, (std::vector<bool>{false, true, false, true}));
  // A display without a way to switch it: the reason, and the board goes on as it was.
  EXPECT_EQ(B().Resume(), std::nullopt);
  board.window.displayRefusal = "the X server cannot switch its screen off (it has no DPMS)";
  EXPECT_EQ(B().SwitchDisplay(false), board.window.displayRefusal);
  EXPECT_FALSE(B().State().displayOff);
  EXPECT_FALSE(B().State().paused);
}

TEST_F(OutsideCommandTest, APauseHoldsPlaybackWithoutTheSettingsAndAResumeGoesOnFromThere) {
  int sleeps = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 5) {
      EXPECT_EQ(B().Pause(), std::nullopt);
    }
  };
  Start(0, 0);
  // The inline worker left its loop at the pause, and opened nothing.
  EXPECT_EQ(sleeps, 5);
  EXPECT_TRUE(board.Parts().playback.Paused());
  EXPECT_TRUE(B().State().paused);
  EXPECT_EQ(board.dialogs.settingsDialogs, 0);
  EXPECT_EQ(board.window.cursor, -1);
  const uint32_t at = board.Parts().columns.ScrollPos();
  EXPECT_EQ(B().Pause(), std::nullopt);  // paused already: nothing changes
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 8) B().Pause();
  };
  EXPECT_EQ(B().Resume(), std::nullopt);
  EXPECT_EQ(sleeps, 8);
  EXPECT_EQ(board.Parts().columns.ScrollPos(), at + 2 * 3);
  EXPECT_EQ(board.inlineThreads.started, 2);
  // A click resumes what the outside paused, and the pointer stays hidden.
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 10) B().Pause();
  };
  B().OnLeftClick();
  EXPECT_EQ(board.window.cursor, -1);
  EXPECT_EQ(board.dialogs.settingsDialogs, 0);
  // A click's pause shows the pointer for the settings; a resume from outside hides it again.
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 12) B().OnLeftClick();
  };
  EXPECT_EQ(B().Resume(), std::nullopt);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  EXPECT_EQ(board.window.cursor, 0);
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 14) B().Pause();
  };
  EXPECT_EQ(B().Resume(), std::nullopt);
  EXPECT_EQ(board.window.cursor, -1);
}

TEST_F(OutsideCommandTest, PauseAndResumeWaitWhileTheBoardStartsAsksOrEnds) {
  board.store.Put(kSectionData, "Clock", 1);
  board.Make();
  EXPECT_EQ(B().Pause(), "the board is still starting");
  Start(0, 1);
  const std::string asks = "the board waits for an answer in a dialog; try again once it is closed";
  board.window.modalOpen = true;
  EXPECT_EQ(B().Pause(), asks);
  EXPECT_EQ(B().Resume(), asks);
  board.window.modalOpen = false;
  B().OnRightClick();  // the exit question is on its way
  EXPECT_EQ(B().Pause(), asks);
  // A notice only waits, so it is taken whatever is open.
  EXPECT_EQ(B().Notify(Sjis("N")), std::nullopt);
  B().OnTerminate();
  EXPECT_EQ(B().Pause(), "the board is ending");
  EXPECT_EQ(B().Notify(Sjis("N")), "the board is ending");
}

TEST_F(OutsideCommandTest, OnTheClockAPauseStopsTheTicksAndANoticeScrollsOnceBeforeTheClock) {
  Start(0, 1);
  EXPECT_EQ(B().State(), (BoardState{"clock", "clock", false, ""}));
  EXPECT_EQ(B().Pause(), std::nullopt);
  EXPECT_FALSE(board.window.clockTimer);
  EXPECT_TRUE(B().State().paused);
  EXPECT_EQ(board.dialogs.settingsDialogs, 0);
  EXPECT_EQ(B().Resume(), std::nullopt);
  EXPECT_TRUE(board.window.clockTimer);
  ASSERT_EQ(B().Notify(Sjis("N")), std::nullopt);
  std::vector<DisplayPhase> phases;
  std::vector<std::string> showing;
  board.clock.onSleep = [&](uint32_t) {
    phases.push_back(board.Parts().columns.Phase());
    showing.push_back(B().State().showing);
  };
  B().OnClockTick();  // the inline notice worker scrolls it through
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases, std::vector<DisplayPhase>(phases.size(), kPhaseNotice));
  EXPECT_EQ(showing.front(), "notice");
  EXPECT_TRUE(board.Parts().columns.ScrolledOff() ||
              board.Parts().columns.Phase() == kPhaseStandard);
  EXPECT_EQ(B().State().showing, "");
  B().OnClockTick();
  EXPECT_EQ(board.Parts().columns.Phase(), kPhaseClock);
  EXPECT_EQ(board.inlineThreads.started, 1);
}

using PlaybackNoticeTest = OutsideCommandTest;

TEST_F(PlaybackNoticeTest, ANoticeShowsNextAndTheCycleGoesOnWithWhatWouldHaveCome) {
  // At the end of message 1's standard text: the notice, then message 1's split text.
  std::vector<std::pair<DisplayPhase, int>> shown;
  board.clock.onSleep = [&](uint32_t) {
    const std::pair<DisplayPhase, int> now{board.Parts().columns.Phase(),
                                           board.Parts().playback.MessageNumber()};
    if (shown.empty()) {
      EXPECT_EQ(B().Notify(Sjis("N")), std::nullopt);
    }
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    if (shown.size() == 4) B().Pause();
  };
  Start(0, 0);
  EXPECT_EQ(shown,
            (std::vector<std::pair<DisplayPhase, int>>{
                {kPhaseStandard, 1}, {kPhaseNotice, 1}, {kPhaseSplit, 1}, {kPhaseStandard, 2}}));
}

TEST_F(ScheduleEngineTest, ANoticeShowsBetweenTwoMessagesOfTheEntryAndBetweenEntries) {
  Entry(3, 12, 0, "1,2", "");
  std::vector<DisplayPhase> shown;
  board.clock.onSleep = [&](uint32_t) {
    const DisplayPhase now = parts->columns.Phase();
    if (shown.empty()) parts->notices.Add(Sjis("N"));
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    if (shown.size() == 3) Engine().EndRun();
  };
  Engine().Tick(false);
  EXPECT_EQ(shown, (std::vector<DisplayPhase>{kPhaseStandard, kPhaseNotice, kPhaseStandard}));
  EXPECT_EQ(MessagesRead(), (std::vector<std::string>{"comment1.txt", "comment2.txt"}));
  // No entry runs: the notice scrolls at the next tick, and none else starts meanwhile.
  shown.clear();
  board.clock.onSleep = [&](uint32_t) { shown.push_back(parts->columns.Phase()); };
  parts->notices.Add(Sjis("N"));
  board.clock.Set(2026, 3, 1, 12, 1, 0);
  Engine().Tick(false);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown, std::vector<DisplayPhase>(shown.size(), kPhaseNotice));
  EXPECT_FALSE(parts->notices.Waiting());
  EXPECT_EQ(parts->columns.Phase(), kPhaseStandard);
}

}  // namespace
}  // namespace ledboard::testing
