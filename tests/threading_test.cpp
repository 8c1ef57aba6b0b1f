#include <gtest/gtest.h>

#include <thread>

#include "app/settings_keys.h"
#include "fakes/fake_platform.h"
#include "platform/gui_thread_calls.h"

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
  DisplayDialog& dialog = board.Make(true);
  dialog.OnInitDialog();
  dialog.StartPlaybackWorker();
  dialog.StartPlaybackWorker();
  EXPECT_EQ(board.realThreads.started, 1);
  WaitFor([&] { return steps > 50; });
  dialog.OnLButtonDown();  // pause: the worker opens the settings and ends
  WaitFor([&] { return !board.State().worker; });
  dialog.OnLButtonDown();  // resume: waits for the old worker, then starts one
  EXPECT_EQ(board.realThreads.started, 2);
  EXPECT_EQ(board.dialogs.settingsDialogs, 1);
  board.dialog.reset();
}

TEST_F(ThreadingTest, ShutDownWhileTheWorkerIsMidStep) {
  DisplayDialog& dialog = board.Make(true);
  dialog.OnInitDialog();
  WaitFor([&] { return steps > 100; });
  board.window.ScriptAnswers({MessageAnswer::kYes});
  dialog.OnRButtonDown();
  dialog.OnClose();
  EXPECT_EQ(board.window.modalRunsEnded, 1);
  // The worker may still be inside its step; destroying the board waits for it.
  board.dialog.reset();
  EXPECT_EQ(board.dialogs.settingsDialogs, 0);
}

TEST_F(ThreadingTest, DeclinedExitQuestionsRestartTheWorker) {
  DisplayDialog& dialog = board.Make(true);
  dialog.OnInitDialog();
  for (int i = 0; i < 20; ++i) {
    dialog.OnRButtonDown();
    dialog.OnClose();  // answered No
  }
  EXPECT_EQ(board.State().closing, 0);
  EXPECT_TRUE(board.State().worker);
  board.dialog.reset();
}

TEST_F(ThreadingTest, ScheduleWorkerStopsWhileItWaitsOrScrolls) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "ScheduleComment1", std::string("1"));
  board.store.Put(kSectionData, "ScheduleHour2", 12);
  board.store.Put(kSectionData, "ScheduleMin2", 0);  // no messages
  board.clock.Set(2026, 0, 1, 0, 0, 0);
  DisplayDialog& dialog = board.Make(true);
  dialog.OnInitDialog();
  dialog.OnTimer(kScheduleTimer);  // entry 1 at 0:00 takes over
  WaitFor([&] { return steps > 20; });
  EXPECT_TRUE(board.State().scheduleBusy);
  board.window.ScriptAnswers({MessageAnswer::kYes});
  dialog.OnRButtonDown();
  dialog.OnClose();
  EXPECT_FALSE(board.State().scheduleBusy);
  EXPECT_EQ(board.window.modalRunsEnded, 1);
  board.dialog.reset();
}

TEST_F(ThreadingTest, ScheduleWorkerWaitingOnAnEntryWithoutMessagesStopsPromptly) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "ScheduleSplit1", std::string("0,11"));  // names nothing
  board.clock.Set(2026, 0, 1, 0, 0, 0);
  board.store.Put(kSectionData, "ScheduleHour1", 0);
  DisplayDialog& dialog = board.Make(true);
  dialog.OnInitDialog();
  dialog.OnTimer(kScheduleTimer);
  WaitFor([&] { return board.State().scheduleEmpty == 1; });
  WaitFor([&] { return steps > 5; });
  board.window.ScriptAnswers({MessageAnswer::kYes});
  dialog.OnClose();
  EXPECT_FALSE(board.State().scheduleBusy);
  board.dialog.reset();
}

TEST_F(ThreadingTest, AClearBeforeANewWorkerRunsStillStopsIt) {
  board.store.Put(kSectionData, "Schedule", 1);
  DisplayDialog& dialog = board.Make(true);
  for (int i = 0; i < 50; ++i) {
    dialog.StartScheduleWorker();
    board.State().scheduleRunFlag = 0;
    WaitFor([&] { return !board.State().scheduleBusy; });
  }
  board.dialog.reset();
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
  });
  calls.Wait([&] { return workerDone.load(); });
  worker.join();
  EXPECT_TRUE(ranOnWaiter);
}

}  // namespace
}  // namespace ledboard::testing
