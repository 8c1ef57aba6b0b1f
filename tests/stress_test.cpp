#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "fakes/fake_platform.h"

// GCC says so in a macro of its own, clang through __has_feature.
#if defined(__SANITIZE_THREAD__)
#define LEDBOARD_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LEDBOARD_THREAD_SANITIZER 1
#endif
#endif
#include "fakes/panel_image.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

// Real threads at the fastest speeds: clicks, declined exit questions, settings applied and
// paints from another thread, then shut-down. Run under ThreadSanitizer, it must stay silent.
class StressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.store.Put(kSectionData, "Start", 0);
    board.store.Put(kSectionData, "commentspeed", 10);
    board.store.Put(kSectionData, "splitspeed", 10);
    board.store.Put(kSectionData, "Jikoku", 1);
    board.files.PutAllMessages("A", "H", "b");
    board.clock.onSleep = [this](uint32_t) { ++steps; };
    // Every settings dialog changes colours, speeds and a font.
    board.dialogs.settings = [this](SettingsValues& v) {
      ++applied;
      v.settings.colorStdOn = applied % 8;
      v.settings.colorSplitBack = (applied + 3) % 8;
      v.settings.commentSpeed = static_cast<int16_t>(10 + applied % 3);
      v.standardFont.lfHeight = -30 - applied % 3;
      return true;
    };
  }
  // Paints continuously on a thread of its own, as the window's thread does.
  void StartPainter() {
    painter = std::thread([this] {
      PanelImage image;
      while (!stopPainting) board.board->Paint(image);
    });
  }
  void StopPainter() {
    stopPainting = true;
    painter.join();
  }
  FakeBoard board;
  std::atomic<int> steps{0};
  std::atomic<int> applied{0};
  std::atomic<bool> stopPainting{false};
  std::thread painter;
};

TEST_F(StressTest, NormalPlaybackUnderClicksQuestionsAndSettings) {
  Board& b = board.Make(true);
  b.Start();
  StartPainter();
  for (int round = 0; round < 30; ++round) {
    const int from = steps;
    WaitFor([&] { return steps > from + 20; });
    b.OnLeftClick();  // pause: the worker applies the settings and ends
    WaitFor([&] { return board.Parts().playback.Finished(); });
    b.OnLeftClick();  // resume
    b.OnRightClick();
    b.OnCloseRequest();  // declined
  }
  StopPainter();
  board.window.ScriptAnswers({MessageAnswer::kYes});
  b.OnRightClick();
  b.OnCloseRequest();
  board.board.reset();
  EXPECT_EQ(applied, 30);
}

// The exit question declined at random moments of a worker's step, a step a millisecond: after
// every answer the board is running again (a worker inside its loop), never stopped without one.
TEST_F(StressTest, DeclinedQuestionsAtRandomMomentsNeverLeaveTheBoardWithoutAWorker) {
  board.store.Put(kSectionData, "commentspeed", 1);
  board.store.Put(kSectionData, "splitspeed", 1);
  Board& b = board.Make(true);
  b.Start();
  std::mt19937 random(20261220);
#if LEDBOARD_THREAD_SANITIZER
  constexpr int kRounds = 20'000;
#else
  constexpr int kRounds = 200'000;
#endif
  int restarts = 0;
  for (int round = 0; round < kRounds; ++round) {
    // A random moment of the worker's run: a spin of up to some 200 µs. (Yields did it before,
    // but what a yield costs hangs on whether the scheduler puts both threads on one processor:
    // from 15 s to four minutes for as many restarts.)
    volatile int sink = 0;
    for (int spin = static_cast<int>(random() % 262'144); spin > 0; --spin) sink = spin;
    static_cast<void>(sink);
    const int started = board.realThreads.started;
    b.OnRightClick();
    b.OnCloseRequest();  // No
    ASSERT_TRUE(board.Parts().playback.InLoop()) << "round " << round;
    ASSERT_FALSE(board.Parts().playback.Paused());
    restarts += board.realThreads.started - started;
  }
  EXPECT_EQ(board.dialogs.settingsDialogs, 0);
  board.board.reset();
  RecordProperty("restarts", restarts);
}

TEST_F(StressTest, ScheduleTakeOversWhilePaintingAndApplyingSettings) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "Clock", 1);
  for (int i = 1; i <= 10; ++i) {
    board.store.Put(kSectionData, NumberedKey("ScheduleHour%d", i), 0);
    board.store.Put(kSectionData, NumberedKey("ScheduleMin%d", i), i - 1);
    board.store.Put(kSectionData, NumberedKey("ScheduleComment%d", i),
                    std::string(i % 3 == 0 ? "" : "1,2"));
    board.store.Put(kSectionData, NumberedKey("ScheduleSplit%d", i),
                    std::string(i % 2 == 0 ? "3" : ""));
  }
  board.clock.Set(2026, 0, 1, 0, 0, 0);
  Board& b = board.Make(true);
  b.Start();
  StartPainter();
  for (int tick = 0; tick < 200; ++tick) {
    board.clock.Advance(6000);  // a minute every 10 ticks: take-overs all along
    b.OnScheduleTick();
    if (tick % 37 == 0) {
      b.OnLeftClick();  // stops the timer and applies the settings here
      b.OnLeftClick();
    }
  }
  StopPainter();
  board.window.ScriptAnswers({MessageAnswer::kYes});
  b.OnRightClick();
  b.OnCloseRequest();
  EXPECT_FALSE(board.Parts().schedule.Busy());
  board.board.reset();
}

}  // namespace
}  // namespace ledboard::testing
