#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "platform/gui_thread_calls.h"
#include "settings/settings_keys.h"
#include "system_clock.h"

namespace ledboard::testing {
namespace {

class ThreadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.store.Put(kSectionData, "Start", 0);
    board.files.Put("comment1.txt", "AB");
    board.clock.onSleep = [this](uint32_t) { ++steps; };
  }
  FakeBoard board;
  std::atomic<int> steps{0};
};

TEST_F(ThreadingTest, OnlyOnePlaybackWorkerRunsAtATime) {
  Board& b = board.Make(true);
  b.Start();
  EXPECT_EQ(board.realThreads.started, 1);
  WaitFor([&] { return steps > 50; });
  b.OnLeftClick();  // pause: the worker opens the settings and ends
  WaitFor([&] { return board.Parts().playback.Finished(); });
  b.OnLeftClick();  // resume: waits for the old worker, then starts one
  EXPECT_EQ(board.realThreads.started, 2);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  // A declined question while that worker runs starts no second one.
  b.OnRightClick();
  b.OnCloseRequest();
  EXPECT_LE(board.realThreads.started, 3);
  EXPECT_TRUE(board.Parts().playback.InLoop());
  board.board.reset();
}

TEST_F(ThreadingTest, ShutDownWhileTheWorkerIsMidStep) {
  Board& b = board.Make(true);
  b.Start();
  WaitFor([&] { return steps > 100; });
  board.window.ScriptAnswers({MessageAnswer::kYes});
  b.OnRightClick();
  b.OnCloseRequest();
  EXPECT_EQ(board.window.quits, 1);
  // The worker may still be inside its step; destroying the board waits for it.
  board.board.reset();
  EXPECT_EQ(board.dialogs.settingsDialogs, 0);
}

TEST_F(ThreadingTest, DeclinedExitQuestionsRestartTheWorker) {
  Board& b = board.Make(true);
  b.Start();
  for (int i = 0; i < 20; ++i) {
    b.OnRightClick();
    b.OnCloseRequest();  // answered No
    EXPECT_TRUE(board.Parts().playback.InLoop());
  }
  board.board.reset();
}

TEST_F(ThreadingTest, AWorkerThatLeftForTheQuestionIsRestartedWhenItIsDeclined) {
  Board& b = board.Make(true);
  // The exit question stays open until the worker has seen it and left its loop.
  std::atomic<bool> holdTheQuestion{false};
  board.window.onBox = [&](const ShownBox& box) {
    if (holdTheQuestion && box.caption == "終了確認") {
      WaitFor([&] { return !board.Parts().playback.InLoop(); });
    }
  };
  b.Start();
  WaitFor([&] { return steps > 10; });
  holdTheQuestion = true;
  b.OnRightClick();
  b.OnCloseRequest();  // No
  holdTheQuestion = false;
  EXPECT_TRUE(board.Parts().playback.InLoop());
  EXPECT_EQ(board.realThreads.started, 2);
  const int from = steps;
  WaitFor([&] { return steps > from + 10; });  // and it scrolls on
  EXPECT_EQ(board.dialogs.settingsDialogs, 0);
  board.board.reset();
}

TEST_F(ThreadingTest, DecliningWhilePausedStartsNoWorker) {
  Board& b = board.Make(true);
  b.Start();
  b.OnLeftClick();
  WaitFor([&] { return board.Parts().playback.Finished(); });
  b.OnRightClick();
  b.OnCloseRequest();
  EXPECT_FALSE(board.Parts().playback.InLoop());
  EXPECT_EQ(board.realThreads.started, 1);
  board.board.reset();
}

TEST_F(ThreadingTest, ScheduleWorkerStopsWhileItWaitsOrScrolls) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "ScheduleComment1", std::string("1"));
  board.store.Put(kSectionData, "ScheduleHour2", 12);
  board.store.Put(kSectionData, "ScheduleMin2", 0);  // no messages
  board.clock.Set(2026, 0, 1, 0, 0, 0);
  Board& b = board.Make(true);
  b.Start();
  b.OnScheduleTick();  // entry 1 at 0:00 takes over
  WaitFor([&] { return steps > 20; });
  EXPECT_TRUE(board.Parts().schedule.Busy());
  board.window.ScriptAnswers({MessageAnswer::kYes});
  b.OnRightClick();
  b.OnCloseRequest();
  EXPECT_FALSE(board.Parts().schedule.Busy());
  EXPECT_EQ(board.window.quits, 1);
  board.board.reset();
}

TEST_F(ThreadingTest, ScheduleWorkerWaitingOnAnEntryWithoutMessagesStopsPromptly) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "ScheduleSplit1", std::string("0,11"));  // names nothing
  board.clock.Set(2026, 0, 1, 0, 0, 0);
  board.store.Put(kSectionData, "ScheduleHour1", 0);
  Board& b = board.Make(true);
  b.Start();
  b.OnScheduleTick();
  WaitFor([&] { return board.Parts().schedule.EntryEmpty(); });
  WaitFor([&] { return steps > 5; });
  board.window.ScriptAnswers({MessageAnswer::kYes});
  b.OnCloseRequest();
  EXPECT_FALSE(board.Parts().schedule.Busy());
  board.board.reset();
}

TEST_F(ThreadingTest, TakeOversAtOnceStillStopEveryWorker) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "ScheduleComment1", std::string("1"));
  board.store.Put(kSectionData, "ScheduleComment2", std::string("1"));
  board.store.Put(kSectionData, "ScheduleMin2", 1);
  board.clock.Set(2026, 0, 1, 0, 0, 0);
  Board& b = board.Make(true);
  for (int i = 0; i < 50; ++i) {
    // Entry 1 and 2 take turns: each tick ends the running worker and the next starts one.
    board.clock.Set(2026, 0, 1, 0, i % 2, 0);
    b.OnScheduleTick();
    b.OnScheduleTick();
    b.OnLeftClick();  // the last match forgotten (and the settings declined)
  }
  board.board.reset();
}

TEST(WorkerTest, AStopCutsTheSleepOfARunShort) {
  FakeWindow window;
  StdThreadStarter threads;
  SystemClock clock;
  Worker worker(threads, window);
  std::atomic<bool> sleeping{false};
  worker.Start([&](std::stop_token stop) {
    sleeping = true;
    clock.Sleep(3'600'000, stop);  // an hour, unless stopped
  });
  WaitFor([&] { return sleeping.load(); });
  worker.Stop();
  EXPECT_TRUE(worker.Finished());
}

TEST(WorkerTest, ARunStartsOnlyAfterThePreviousOneHasFinished) {
  FakeWindow window;
  StdThreadStarter threads;
  Worker worker(threads, window);
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  for (int i = 0; i < 20; ++i) {
    worker.Start([&](std::stop_token) {
      most = std::max(most.load(), ++inside);
      std::this_thread::yield();
      --inside;
    });
  }
  worker.Join();
  EXPECT_EQ(most, 1);
}

// Fonts of one file share one FreeType face, each at a size of its own: used from two threads
// at once (a worker's layout and the clock), each still draws its own size.
TEST(SharedFaceTest, TwoSizesOfOneFaceDrawFromTwoThreadsAtOnce) {
  FreetypeGlyphSource glyphs;
  auto heights = [](FontObject& font) {
    std::vector<uint32_t> h;
    for (uint32_t code = 0x889F; code < 0x88FC; ++code) h.push_back(font.Glyph(code)->height);
    return h;
  };
  // One size at a time first, then both at once on fonts of their own.
  const std::vector<uint32_t> smallAlone = heights(*glyphs.CreateFont(DefaultFontDescription(-16)));
  const std::vector<uint32_t> largeAlone = heights(*glyphs.CreateFont(DefaultFontDescription(-32)));
  auto small = glyphs.CreateFont(DefaultFontDescription(-16));
  auto large = glyphs.CreateFont(DefaultFontDescription(-32));
  std::vector<uint32_t> smallTogether;
  std::thread other([&] { smallTogether = heights(*small); });
  const std::vector<uint32_t> largeTogether = heights(*large);
  other.join();
  EXPECT_EQ(smallTogether, smallAlone);
  EXPECT_EQ(largeTogether, largeAlone);
  EXPECT_GT(*std::max_element(largeAlone.begin(), largeAlone.end()), 16u);
  EXPECT_LE(*std::max_element(smallAlone.begin(), smallAlone.end()), 16u);
  // A font made after the others were released opens the face again.
  small.reset();
  large.reset();
  EXPECT_NE(glyphs.CreateFont(DefaultFontDescription(-16))->Glyph(0x889F), nullptr);
}

TEST(GuiThreadCallsTest, WaitingForAWorkerServesItsCalls) {
  GuiThreadCalls calls;
  std::atomic<bool> workerDone{false};
  bool ranOnWaiter = false;
  const std::thread::id waiter = std::this_thread::get_id();
  std::thread worker([&] {
    // Like a worker's message box: it needs the waiting thread to run it.
    calls.Run([&] { ranOnWaiter = std::this_thread::get_id() == waiter; }, [] {});
    workerDone = true;
    calls.Wake();
  });
  calls.Wait([&] { return workerDone.load(); }, true);
  worker.join();
  EXPECT_TRUE(ranOnWaiter);
}

}  // namespace
}  // namespace ledboard::testing
