// The schedule's take-overs while the run before still goes on, on the engine's real worker
// thread; these also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "schedule_fixture.h"

namespace ledboard::testing {
namespace {

// Holds the first worker thread that enters it until released: a run that is surely still
// going when the next entry takes over.
class RunHold {
 public:
  void Arm() { armed_ = true; }
  // On the worker's thread: waits here while held, the first time only.
  void Enter() {
    if (!armed_.exchange(false)) return;
    std::unique_lock lock(mutex_);
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return released_; });
  }
  void WaitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::atomic<bool> armed_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
};

// The entry of now takes over while the run before it still goes on: the clock jumps, a pause
// lasts past an entry's time, or a box of the last run stays open past the next entry's minute.
struct TakeOverCase {
  const char* name;
  // Two entries (hour, minute, standard list); the first is running when the time moves.
  int firstHour, firstMinute;
  int secondHour, secondMinute;
  int startDay, startHour, startMinute, startSecond;  // when the first runs
  int toDay, toHour, toMinute, toSecond;              // where the time moves to
  enum Via { kJump, kPause, kBox } via;
  int expectedEntry;
};

void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }

class ScheduleTakeOverTest : public ScheduleEngineTest,
                             public ::testing::WithParamInterface<TakeOverCase> {};

TEST_P(ScheduleTakeOverTest, TheEntryOfNowStartsOnceTheRunBeforeHasEnded) {
  const TakeOverCase& c = GetParam();
  // Message 5 is missing, so that a run of it opens a box.
  board.files.Remove("comment5.txt");
  Entry(1, c.firstHour, c.firstMinute, c.via == TakeOverCase::kBox ? "5" : "3", "");
  Entry(2, c.secondHour, c.secondMinute, "4", "");
  board.clock.Set(2026, 3, c.startDay, c.startHour, c.startMinute, c.startSecond);
  RunHold hold;
  hold.Arm();
  if (c.via == TakeOverCase::kBox) {
    board.window.onBox = [&hold](const ShownBox&) { hold.Enter(); };
  } else {
    board.clock.onSleep = [&hold](uint32_t) { hold.Enter(); };
  }
  parts = board.MakeParts(true);
  Engine().Start();
  Engine().Tick(false);
  hold.WaitUntilHeld();
  const int running = Engine().CurrentEntry();
  ASSERT_EQ(running, c.expectedEntry == 1 ? 2 : 1);

  if (c.via == TakeOverCase::kPause) Engine().Pause();
  board.clock.Set(2026, 3, c.toDay, c.toHour, c.toMinute, c.toSecond);
  if (c.via == TakeOverCase::kPause) Engine().Start();
  Engine().Tick(false);  // the take-over: the old run is told to end, and still runs
  EXPECT_EQ(Engine().CurrentEntry(), c.expectedEntry);
  hold.Release();
  Engine().Wait();
  // Past the minute of the entry that took over: only the due start can start it now.
  board.clock.Set(2026, 3, c.toDay, c.toHour, c.toMinute, c.toSecond);
  board.clock.Advance(37'000);
  Engine().Tick(false);
  ASSERT_TRUE(Engine().Busy() && Engine().RunRequested()) << "the entry of now never started";
  EXPECT_EQ(Engine().CurrentEntry(), c.expectedEntry);
  const std::string expected = c.expectedEntry == 2 ? "comment4.txt" : "comment3.txt";
  WaitFor([&] { return MessagesRead().back() == expected; });
  Engine().Finish();
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ScheduleTakeOverTest,
    ::testing::Values(TakeOverCase{"AJumpPastTheNextEntry", 9, 0, 10, 0, 1, 9, 30, 0, 1, 10, 30, 0,
                                   TakeOverCase::kJump, 2},
                      TakeOverCase{"AJumpForwardAcrossMidnight", 23, 50, 0, 5, 1, 23, 58, 0, 2, 0,
                                   7, 0, TakeOverCase::kJump, 2},
                      TakeOverCase{"AJumpBackAcrossMidnight", 23, 50, 0, 0, 2, 0, 3, 0, 1, 23, 58,
                                   0, TakeOverCase::kJump, 1},
                      TakeOverCase{"APauseHeldPastTheNextEntry", 9, 0, 10, 0, 1, 9, 59, 45, 1, 10,
                                   1, 0, TakeOverCase::kPause, 2},
                      TakeOverCase{"ABoxHeldPastTheNextEntrysMinute", 9, 0, 9, 31, 1, 9, 30, 0, 1,
                                   9, 31, 30, TakeOverCase::kBox, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ledboard::testing
