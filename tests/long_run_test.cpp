#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "fakes/fake_platform.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

constexpr uint64_t kHourMs = 3600 * 1000;

std::size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A day on the fake clock: the board keeps running, and the memory it holds stays flat.
class LongRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.store.Put(kSectionData, "commentspeed", 1000);
    board.store.Put(kSectionData, "splitspeed", 1000);
    board.store.Put(kSectionData, "Jikoku", 1);
    // Texts of 20 and 24 cells: fewer, longer messages, so that a day runs quickly.
    board.files.PutAllMessages(std::string(20, 'A'), Sjis("見出し"), std::string(24, 'a'));
    board.files.Remove("comment7.txt");  // a missing file every cycle, too
    board.clock.Set(2026, 0, 1, 0, 0, 0);
  }
  FakeBoard board;
};

TEST_F(LongRunTest, NormalPlaybackForADay) {
  auto parts = board.MakeParts();
  BoardParts& p = *parts;
  PlaybackLoop loop(p, board);
  std::size_t atHalfDay = 0;
  int phasesBegun = 0;
  DisplayPhase lastPhase = p.columns.Phase();
  board.clock.onSleep = [&](uint32_t) {
    if (p.columns.Phase() != lastPhase) {
      lastPhase = p.columns.Phase();
      ++phasesBegun;
    }
    const uint64_t elapsed = board.clock.ElapsedMs();
    if (atHalfDay == 0 && elapsed >= 12 * kHourMs) {
      board.window.ClearBoxes();
      atHalfDay = AllocatedBytes();
    }
    if (elapsed >= 24 * kHourMs) loop.gate.BeginClose();
  };
  loop.Run();
  board.window.ClearBoxes();
  const std::size_t atEnd = AllocatedBytes();
  EXPECT_GT(phasesBegun, 200);  // about 70 cycles of three phases
  EXPECT_LT(atEnd, atHalfDay + 1024 * 1024) << "memory grew from " << atHalfDay << " to " << atEnd;
}

TEST_F(LongRunTest, ScheduleModeWithATakeOverEveryMinuteForADay) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "Clock", 1);
  for (int i = 1; i <= 10; ++i) {
    board.store.Put(kSectionData, NumberedKey("ScheduleComment%d", i), std::to_string(i));
    board.store.Put(kSectionData, NumberedKey("ScheduleSplit%d", i),
                    std::string(i % 2 == 0 ? "3" : ""));
    board.store.Put(kSectionData, NumberedKey("ScheduleHour%d", i), 99);
  }
  auto parts = board.MakeParts();
  BoardParts& p = *parts;
  p.schedule.SetScrolling(true);
  int takeOvers = 0;
  int lastCurrent = 0;
  int lastProgrammed = -1;
  // Each new minute the user programs the entry of the coming minute in the settings; every
  // second the engine ticks.
  auto tick = [&] {
    const LocalTime now = board.clock.Now();
    const int minutes = now.hour * 60 + now.minute + 1;
    if (minutes != lastProgrammed) {
      lastProgrammed = minutes;
      board.dialogs.settings = [minutes](SettingsValues& v) {
        ScheduleEntry& entry = v.settings.schedule[minutes % kScheduleEntryCount];
        entry.hour = minutes / 60 % 24;
        entry.minute = minutes % 60;
        return true;
      };
      p.flow.Run();
      board.store.ClearWrites();
    }
    p.schedule.Tick(false);
    if (p.schedule.CurrentEntry() != lastCurrent) {
      lastCurrent = p.schedule.CurrentEntry();
      ++takeOvers;
    }
  };
  uint64_t nextTick = 1000;
  // The worker runs inline; the ticks due while it sleeps come from its sleeps.
  board.clock.onSleep = [&](uint32_t) {
    while (board.clock.ElapsedMs() >= nextTick) {
      nextTick += 1000;
      tick();
    }
  };
  std::size_t atHalfDay = 0;
  while (board.clock.ElapsedMs() < 24 * kHourMs) {
    board.clock.Sleep(1000);  // the window's thread between ticks
    if (atHalfDay == 0 && board.clock.ElapsedMs() >= 12 * kHourMs) atHalfDay = AllocatedBytes();
  }
  p.schedule.StopAndWait();
  EXPECT_GT(takeOvers, 1400);
  EXPECT_LT(AllocatedBytes(), atHalfDay + 1024 * 1024);
}

}  // namespace
}  // namespace ledboard::testing
