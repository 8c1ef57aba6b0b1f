#include <gtest/gtest.h>

#include <tuple>

#include "fakes/fake_platform.h"
#include "schedule/number_list.h"
#include "schedule_fixture.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

// Lists as people type them: blanks around the numbers, and a Japanese input method's
// full-width digits, commas and 、. What is no message number is named, for the dialog's box.
struct ListCase {
  const char* name;
  std::string text;
  std::vector<int> numbers;
  std::vector<std::string> others = {};
  std::vector<std::string> beyondTen = {};
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class NumberListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(NumberListTest, NumbersAndWhatIsNoNumber) {
  const NumberListReading reading = ReadNumberList(GetParam().text);
  EXPECT_EQ(reading.numbers, GetParam().numbers);
  EXPECT_EQ(reading.others, GetParam().others);
  EXPECT_EQ(reading.beyondTen, GetParam().beyondTen);
  EXPECT_EQ(ParseNumberList(GetParam().text), GetParam().numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberListTest,
    ::testing::Values(
        ListCase{"Plain", "1,3,5", {1, 3, 5}}, ListCase{"Ten", "10", {10}},
        ListCase{"RepeatsAndAnEleventh", "2,2,11,4", {2, 2, 4}, {"11"}},
        ListCase{"BlankAfterTheComma", "1, 2", {1, 2}},
        ListCase{"BlanksAndTabsAround", " 1 ,\t2\t, 3 ", {1, 2, 3}},
        ListCase{"FullWidthDigitsAndComma", "１，３", {1, 3}},
        ListCase{"FullWidthTen", "１０", {10}},
        ListCase{"IdeographicComma", "1、2、10", {1, 2, 10}},
        ListCase{"FullWidthBlank", "1,\u30002", {1, 2}}, ListCase{"LeadingZero", "01", {}, {"01"}},
        ListCase{"EmptyPartsSayNothing", "1,,3", {1, 3}}, ListCase{"LeadingComma", ",3", {3}},
        ListCase{"TrailingComma", "1,2,", {1, 2}},
        ListCase{"AllTen", "1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        ListCase{
            "AtMostTen", "1,2,3,4,5,6,7,8,9,10,１", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, {"１"}},
        // What is no number is named as it was typed, full-width digits and all.
        ListCase{"FullWidthJunkAsTyped", "１，１１ 、ａ", {1}, {"１１", "ａ"}},
        ListCase{"Junk", "1,a,2 3,-1", {1}, {"a", "2 3", "-1"}}, ListCase{"Empty", "", {}},
        ListCase{"Blank", "  ", {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScheduleEngineTest, AMatchingEntryTakesOverAndShowsItsMessages) {
  Entry(3, 12, 0, "1,2", "3");
  StopAfter(2 * (16 * 2 + 48) + (8 * 3 + 48) + 1);
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 3);
  // The two lists advance independently.
  EXPECT_EQ(MessagesRead(), (std::vector<std::string>{"comment1.txt", "comment_split3.txt",
                                                      "comment2.txt", "comment_split3.txt"}));
  // Stopped: the panel blanked, no worker left.
  EXPECT_FALSE(Engine().Busy());
  EXPECT_EQ(parts->columns.Phase(), kPhaseStandard);
  EXPECT_EQ(parts->columns.ScrollPos(), 0u);
  // The last match was 12:00: the same entry does not take over again within that minute.
  EXPECT_EQ(board.inlineThreads.started, 1);
}

TEST_F(ScheduleEngineTest, OfTwoEntriesAtTheSameTimeOnlyTheLowerIsShown) {
  Entry(4, 12, 0, "4", "");
  Entry(2, 12, 0, "2", "");
  StopAfter(1);
  Engine().Tick(false);
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 2);
  for (const std::string& name : MessagesRead()) EXPECT_EQ(name, "comment2.txt");
}

TEST_F(ScheduleEngineTest, AnEntryAtMidnightTakesOverAtTheFirstMidnightAfterTheStart) {
  board.clock.Set(2026, 3, 1, 23, 59, 52);
  Entry(1, 0, 0, "1", "");
  StopAfter(1);
  for (int second = 0; second < 10; ++second) {
    Engine().Tick(false);
    board.clock.Advance(1000);
  }
  EXPECT_EQ(Engine().CurrentEntry(), 1);
  ASSERT_FALSE(MessagesRead().empty());
  EXPECT_EQ(MessagesRead().front(), "comment1.txt");
}

TEST_F(ScheduleEngineTest, AStartDuringMidnightTakesOverAtOnce) {
  board.clock.Set(2026, 3, 1, 0, 0, 30);
  Entry(1, 0, 0, "1", "");
  StopAfter(1);
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 1);
  EXPECT_EQ(MessagesRead(), (std::vector<std::string>{"comment1.txt"}));
}

// A left click forgets the last match: an entry at 0:00 takes over like any other.
TEST_F(ScheduleEngineTest, AfterALeftClickAnEntryAtMidnightTakesOver) {
  Entry(1, 0, 0, "1", "");
  board.clock.Set(2026, 3, 1, 23, 59, 59);
  StopAfter(1);
  Engine().Tick(false);
  Engine().ForgetLastMatch();  // as every left click does
  board.clock.Advance(1000);
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 1);
  EXPECT_EQ(MessagesRead(), (std::vector<std::string>{"comment1.txt"}));
}

// The rows a user never set (or cleared with オールクリア) sit at 0:00 with empty lists: they are
// no entries, and midnight leaves the active entry alone.
TEST_F(ScheduleEngineTest, RowsAtMidnightWithoutMessagesAreNoEntries) {
  for (int i = 1; i <= 10; ++i) Entry(i, 0, 0, "", "");
  Entry(4, 22, 0, "3", "");
  board.clock.Set(2026, 3, 1, 23, 59, 58);
  StopAfter(1);
  Engine().CatchUp();
  Engine().Tick(false);
  ASSERT_EQ(Engine().CurrentEntry(), 4);  // the evening's entry, from the start
  for (int second = 0; second < 5; ++second) {
    board.clock.Advance(1000);
    Engine().Tick(false);
  }
  EXPECT_EQ(Engine().CurrentEntry(), 4);
  EXPECT_EQ(board.inlineThreads.started, 1);
}

// The moments the schedule catches up: the entry whose time passed last (today, else
// yesterday's last) takes over at once.
struct CatchUpCase {
  const char* name;
  std::vector<std::tuple<int, int, int>> entries;  // row, hour, minute; each shows its row's file
  int hour, minute;                                // the first tick, on the 2nd
  int thenDay, thenHour, thenMinute;               // a later tick (hour -1: none)
  bool resume;                                     // a pause ended before the later tick
  int expected;                                    // the active entry after the last tick
};

void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.name; }

class ScheduleCatchUpTest : public ScheduleEngineTest,
                            public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(ScheduleCatchUpTest, TheEntryOfNowTakesOver) {
  const CatchUpCase& c = GetParam();
  for (int i = 1; i <= 10; ++i) Entry(i, 0, 0, "", "");
  for (const auto& [row, hour, minute] : c.entries) {
    Entry(row, hour, minute, std::to_string(row), "");
  }
  board.clock.Set(2026, 3, 2, c.hour, c.minute, 30);
  StopAfter(1);
  Engine().CatchUp();  // as the start of schedule mode does
  Engine().Tick(false);
  if (c.thenHour >= 0) {
    if (c.resume) Engine().CatchUp();
    board.clock.Set(2026, 3, c.thenDay, c.thenHour, c.thenMinute, 10);
    Engine().Tick(false);
  }
  EXPECT_EQ(Engine().CurrentEntry(), c.expected);
  if (c.expected != 0) {
    EXPECT_EQ(MessagesRead().back(), "comment" + std::to_string(c.expected) + ".txt");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ScheduleCatchUpTest,
    ::testing::Values(
        // A board started (or restarted by its service manager) after its entry's minute.
        CatchUpCase{
            "AStartAfterTheEntrysMinute", {{3, 9, 0}, {5, 11, 30}}, 12, 0, 2, -1, -1, false, 5},
        CatchUpCase{"AStartBeforeTheFirstEntryTakesYesterdaysLast",
                    {{3, 9, 0}, {5, 22, 0}},
                    6,
                    0,
                    2,
                    -1,
                    -1,
                    false,
                    5},
        CatchUpCase{"NoEntriesNoTakeOver", {}, 6, 0, 2, -1, -1, false, 0},
        // Of entries at the same time the lower-numbered one, as at their minute.
        CatchUpCase{"ATieTakesTheLowerEntry", {{6, 9, 0}, {4, 9, 0}}, 9, 30, 2, -1, -1, false, 4},
        CatchUpCase{"AYesterdaysTieTakesTheLowerEntry",
                    {{6, 22, 0}, {4, 22, 0}},
                    6,
                    0,
                    2,
                    -1,
                    -1,
                    false,
                    4},
        // The pause ran past an entry's time.
        CatchUpCase{"AResumeAfterAnEntrysTime", {{3, 9, 0}, {5, 11, 30}}, 10, 0, 2, 12, 0, true, 5},
        // The clock jumped forward past an entry (a suspend, a time server).
        CatchUpCase{"AJumpForwardPastAnEntry",
                    {{3, 9, 0}, {5, 10, 30}, {6, 13, 0}},
                    9,
                    59,
                    2,
                    11,
                    0,
                    false,
                    5},
        // The clock went back across midnight: yesterday's entry of then.
        CatchUpCase{
            "AJumpBackAcrossMidnight", {{3, 0, 5}, {5, 22, 0}}, 0, 10, 1, 23, 50, false, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScheduleEngineTest, AfterALeftClickAnotherEntryAtTheLastMatchedTimeMayTakeOver) {
  Entry(3, 12, 0, "1", "");
  StopAfter(1);
  Engine().Tick(false);
  ASSERT_EQ(Engine().CurrentEntry(), 3);
  // Entry 5 now holds 12:00 as well: it waits while 12:00 is the last match.
  ChangeSettings([](SettingsValues& v) {
    v.settings.schedule[2].hour = 5;
    v.settings.schedule[4].hour = 12;
    v.settings.schedule[4].minute = 0;
    v.settings.schedule[4].comment = std::string("2");
  });
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 3);
  Engine().ForgetLastMatch();
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 5);
  EXPECT_EQ(MessagesRead().back(), "comment2.txt");
}

TEST_F(ScheduleEngineTest, TheFirstClockComesWithTheSecondTick) {
  board.store.Put(kSectionData, "Clock", 1);
  Engine().Tick(false);
  EXPECT_EQ(parts->columns.Phase(), kPhaseStandard);
  Engine().Tick(false);
  EXPECT_EQ(parts->columns.Phase(), kPhaseClock);
  parts->columns.Show(kPhaseStandard);
  Engine().Tick(true);
  EXPECT_EQ(parts->columns.Phase(), kPhaseStandard);  // none while the exit question is open
}

TEST_F(ScheduleEngineTest, AnEntryWithoutMessagesWaitsWithoutSpinningAndShowsTheClock) {
  Entry(1, 12, 0, "", "11");
  board.store.Put(kSectionData, "Clock", 1);
  board.clock.Set(2026, 3, 1, 11, 59, 59);
  Engine().Tick(false);  // arms the clock
  board.clock.Set(2026, 3, 1, 12, 0, 0);
  int waits = 0;
  int clocks = 0;
  board.clock.onSleep = [&](uint32_t ms) {
    EXPECT_GT(ms, 0u);
    // A tick while the worker waits: the buffers are free, so the clock is drawn.
    parts->columns.Show(kPhaseStandard);
    Engine().Tick(false);
    if (parts->columns.Phase() == kPhaseClock) ++clocks;
    if (++waits == 3) Engine().EndRun();
  };
  Engine().Tick(false);
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(clocks, 3);
  EXPECT_TRUE(Engine().EntryEmpty());
  EXPECT_EQ(parts->columns.Phase(), kPhaseStandard);  // the panel cleared as the worker ended
}

TEST_F(ScheduleEngineTest, NoClockWhileAStoppingWorkerStillUsesTheBuffers) {
  Entry(1, 12, 0, "1", "");
  board.store.Put(kSectionData, "Clock", 1);
  board.clock.Set(2026, 3, 1, 11, 59, 59);
  Engine().Tick(false);  // arms the clock
  board.clock.Set(2026, 3, 1, 12, 0, 0);
  DisplayPhase seen = kPhaseClock;
  board.clock.onSleep = [&](uint32_t) {
    if (!Engine().RunRequested()) return;
    Engine().EndRun();  // the worker is still inside its step
    Engine().Tick(false);
    seen = parts->columns.Phase();
  };
  Engine().Tick(false);
  EXPECT_EQ(seen, kPhaseStandard);
}

TEST_F(ScheduleEngineTest, ARunningWorkerKeepsTheListsItRead) {
  Entry(1, 12, 0, "1", "");
  int sleeps = 0;
  board.clock.onSleep = [&](uint32_t) {
    if (++sleeps == 1) {
      ChangeSettings([](SettingsValues& v) { v.settings.schedule[0].comment = std::string("7"); });
    }
    if (sleeps == 3 * (16 * 2 + 48)) Engine().EndRun();
  };
  Engine().Tick(false);
  for (const std::string& name : MessagesRead()) EXPECT_EQ(name, "comment1.txt");
  EXPECT_EQ(MessagesRead().size(), 3u);
}

TEST_F(ScheduleEngineTest, APauseFreezesTheScrollAndTheSpeedIsReadEveryStep) {
  Entry(1, 12, 0, "1", "");
  Engine().SetScrolling(false);
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> delays;
  board.clock.onSleep = [&](uint32_t ms) {
    offsets.push_back(parts->columns.ScrollPos());
    delays.push_back(ms);
    if (offsets.size() == 3) {
      Engine().SetScrolling(true);
      ChangeSettings([](SettingsValues& v) { v.settings.commentSpeed = 30; });
    }
    if (offsets.size() == 5) Engine().EndRun();
  };
  Engine().Tick(false);
  EXPECT_EQ(offsets, (std::vector<uint32_t>{0, 0, 0, 2, 4}));
  EXPECT_EQ(delays, (std::vector<uint32_t>{50, 50, 50, 30, 30}));
}

TEST_F(ScheduleEngineTest, ATakeOverStopsTheWorkerAndTheNextTickStartsTheNewEntry) {
  Entry(1, 12, 0, "1", "");
  Entry(2, 12, 1, "2", "");
  // The first worker stops itself at once here; the take-over is the tick's.
  StopAfter(1);
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 1);
  board.clock.Set(2026, 3, 1, 12, 1, 0);
  Engine().Tick(false);
  EXPECT_EQ(Engine().CurrentEntry(), 2);
  EXPECT_EQ(MessagesRead().back(), "comment2.txt");
}

}  // namespace
}  // namespace ledboard::testing
