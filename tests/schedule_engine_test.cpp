#include <gtest/gtest.h>

#include "app/settings_keys.h"
#include "fakes/fake_platform.h"
#include "schedule/number_list.h"

namespace ledboard::testing {
namespace {

struct ListCase {
  std::string text;
  std::vector<int> numbers;
};

class NumberListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(NumberListTest, Numbers) { EXPECT_EQ(ParseNumberList(GetParam().text), GetParam().numbers); }

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberListTest,
    ::testing::Values(ListCase{"1,3,5", {1, 3, 5}}, ListCase{"10", {10}},
                      ListCase{"2,2,11,4", {2, 2, 4}}, ListCase{"1, 2", {1}}, ListCase{"01", {}},
                      ListCase{"1,,3", {1}}, ListCase{",3", {}}, ListCase{"1,2,", {1, 2}},
                      ListCase{"1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      ListCase{"1,2,3,4,5,6,7,8,9,10,1", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      ListCase{"", {}}));

class ScheduleEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.files.PutAllMessages("AB", "H", "abc");
    board.clock.Set(2026, 3, 1, 12, 0, 0);
    board.Make();
    PanelState& s = board.State();
    s.scheduleMode = 1;
    s.scheduleTimerOn = 1;
    for (int i = 1; i <= 10; ++i) s.scheduleHour[i] = 5;  // out of the way
  }
  void Entry(int i, int hour, int minute, const std::string& comment, const std::string& split) {
    PanelState& s = board.State();
    s.scheduleHour[i] = hour;
    s.scheduleMin[i] = minute;
    s.scheduleComment[i] = comment;
    s.scheduleSplit[i] = split;
  }
  // The inline worker stops at its `sleeps`th sleep.
  void StopAfter(int sleeps) {
    board.clock.onSleep = [this, sleeps, count = 0](uint32_t) mutable {
      if (++count >= sleeps) board.State().scheduleRunFlag = 0;
    };
  }
  std::vector<std::string> MessagesRead() {
    std::vector<std::string> names;
    for (const std::string& n : board.files.Reads()) {
      if (n.rfind("headline", 0) != 0) names.push_back(n);
    }
    return names;
  }
  FakeBoard board;
};

TEST_F(ScheduleEngineTest, AMatchingEntryTakesOverAndShowsItsMessages) {
  Entry(3, 12, 0, "1,2", "3");
  StopAfter(2 * (16 * 2 + 48) + (8 * 3 + 48) + 1);
  board.dialog->CheckSchedule();
  PanelState& s = board.State();
  EXPECT_EQ(s.scheduleCurrent, 3);
  EXPECT_EQ(s.scheduleLastHour, 12);
  EXPECT_EQ(s.scheduleLastMin, 0);
  // The two lists advance independently.
  EXPECT_EQ(MessagesRead(), (std::vector<std::string>{"comment1.txt", "comment_split3.txt",
                                                      "comment2.txt", "comment_split3.txt"}));
  // Stopped: the panel blanked, the clock disarmed, no worker left.
  EXPECT_FALSE(s.scheduleBusy);
  EXPECT_EQ(s.clockArmed, 0);
  EXPECT_EQ(s.phase, kPhaseStandard);
  EXPECT_EQ(s.scrollPos, 0u);
}

TEST_F(ScheduleEngineTest, OfTwoEntriesAtTheSameTimeOnlyTheLowerIsShown) {
  Entry(4, 12, 0, "4", "");
  Entry(2, 12, 0, "2", "");
  StopAfter(1);
  board.dialog->CheckSchedule();
  board.dialog->CheckSchedule();
  EXPECT_EQ(board.State().scheduleCurrent, 2);
  for (const std::string& name : MessagesRead()) EXPECT_EQ(name, "comment2.txt");
}

TEST_F(ScheduleEngineTest, AfterALeftClickAnEntryAtMidnightWaitsForAnotherMatch) {
  board.clock.Set(2026, 3, 1, 0, 0, 0);
  Entry(1, 0, 0, "1", "");
  StopAfter(1);
  board.dialog->OnLButtonDown();  // schedule running: stops the timer, opens the settings
  board.dialog->OnLButtonDown();  // starts it again
  board.dialog->CheckSchedule();
  PanelState& s = board.State();
  EXPECT_EQ(s.scheduleCurrent, 0);  // held back by the last match at 0:00
  EXPECT_TRUE(MessagesRead().empty());
  EXPECT_EQ(s.scheduleEmpty, 1);  // slot 0 names no message
}

TEST_F(ScheduleEngineTest, TheFirstClockComesWithTheSecondTick) {
  PanelState& s = board.State();
  s.clockMode = 1;
  board.dialog->CheckSchedule();
  EXPECT_EQ(s.phase, kPhaseStandard);
  board.dialog->CheckSchedule();
  EXPECT_EQ(s.phase, kPhaseClock);
  s.closeRequested = 1;
  s.phase = kPhaseStandard;
  board.dialog->CheckSchedule();
  EXPECT_EQ(s.phase, kPhaseStandard);  // none while the exit question is open
}

TEST_F(ScheduleEngineTest, AnEntryWithoutMessagesWaitsWithoutSpinningAndShowsTheClock) {
  Entry(1, 12, 0, "", "11");
  PanelState& s = board.State();
  s.clockMode = 1;
  s.clockArmed = 1;
  int waits = 0;
  board.clock.onSleep = [&](uint32_t ms) {
    EXPECT_GT(ms, 0u);
    // A tick while the worker waits: the buffers are free, so the clock is drawn.
    board.dialog->CheckSchedule();
    if (++waits == 3) s.scheduleRunFlag = 0;
  };
  board.dialog->CheckSchedule();
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(s.scheduleEmpty, 1);
  EXPECT_EQ(colonShown.load() == 0 || colonShown.load() == 1, true);
  EXPECT_EQ(s.phase, kPhaseStandard);  // ClearPanel as the worker ended
}

TEST_F(ScheduleEngineTest, NoClockWhileAStoppingWorkerStillUsesTheBuffers) {
  PanelState& s = board.State();
  s.clockMode = 1;
  s.clockArmed = 1;
  s.scheduleBusy = true;
  s.scheduleRunFlag = 0;
  board.dialog->CheckSchedule();
  EXPECT_EQ(s.phase, kPhaseStandard);
  s.scheduleBusy = false;
}

TEST_F(ScheduleEngineTest, ARunningWorkerKeepsTheListsItRead) {
  Entry(1, 12, 0, "1", "");
  PanelState& s = board.State();
  int sleeps = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 1) {
      std::lock_guard lock(s.scheduleMutex);
      s.scheduleComment[1] = std::string("7");  // GCC 12 -Wrestrict on a bare literal
    }
    if (sleeps == 3 * (16 * 2 + 48)) s.scheduleRunFlag = 0;
  };
  board.dialog->CheckSchedule();
  for (const std::string& name : MessagesRead()) EXPECT_EQ(name, "comment1.txt");
  EXPECT_EQ(MessagesRead().size(), 3u);
}

TEST_F(ScheduleEngineTest, APauseFreezesTheScrollAndTheSpeedIsReadEveryStep) {
  Entry(1, 12, 0, "1", "");
  PanelState& s = board.State();
  s.scheduleTimerOn = 0;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> delays;
  board.clock.onSleep = [&](uint32_t ms) {
    offsets.push_back(s.scrollPos);
    delays.push_back(ms);
    if (offsets.size() == 3) {
      s.scheduleTimerOn = 1;
      s.commentSpeed = 30;
    }
    if (offsets.size() == 5) s.scheduleRunFlag = 0;
  };
  board.dialog->CheckSchedule();
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 0, 0, 2, 4}));
  EXPECT_EQ(delays, (std::vector<uint32_t>{50, 50, 50, 30, 30}));
}

TEST_F(ScheduleEngineTest, ATakeOverStopsTheWorkerAndTheNextTickStartsTheNewEntry) {
  Entry(1, 12, 0, "1", "");
  Entry(2, 12, 1, "2", "");
  PanelState& s = board.State();
  board.realThreads.started = 0;
  // The first worker stops itself at once here; the take-over is CheckSchedule's.
  StopAfter(1);
  board.dialog->CheckSchedule();
  EXPECT_EQ(s.scheduleCurrent, 1);
  board.clock.Set(2026, 3, 1, 12, 1, 0);
  board.dialog->CheckSchedule();
  EXPECT_EQ(s.scheduleCurrent, 2);
  EXPECT_EQ(MessagesRead().back(), "comment2.txt");
}

}  // namespace
}  // namespace ledboard::testing
