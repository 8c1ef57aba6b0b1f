// The Qt side of the platform as the workers reach it, with real threads: these also run under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "qt/qt_settings_store.h"
#include "qt/qt_window_services.h"

namespace ledboard::testing {
namespace {

// Both tests start this many threads, so the expected totals follow from it.
constexpr int kWorkers = 4;

TEST(QtThreadingTest, WorkersCallsRepaintsAndPointerChangesReachTheGuiThreadInOrder) {
  QtWindowServices window;
  QWidget board;
  window.Attach(&board, {});
  // A plain int is enough because the area callback counts on the GUI thread alone, and the test
  // reads it there after the workers have been joined.
  int areas = 0;  // GUI thread
  window.SetPanelArea([&] {
    ++areas;
    return QRegion(0, 0, 10, 10);
  });
  int calls = 0;  // GUI thread: RunOnGui runs each call there
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        window.RunOnGui([&] { ++calls; });
        window.RequestRepaint();
        // Each hide is paired with a show, so a worker's 200 rounds add nothing to the pointer
        // count and it must end at 0, however the threads interleave.
        window.ShowPointer(false);
        window.ShowPointer(true);
      }
      // The count goes up before the wake, so a waiter that wakes finds its condition already
      // changed.
      ++finished;
      window.WakeWaiters();
    });
  }
  window.WaitUntil([&] { return finished.load() == kWorkers; });
  for (std::thread& t : workers) t.join();
  // Handles what is still queued for the GUI thread before the totals are checked: 4 workers times
  // 200 calls make 800.
  QCoreApplication::processEvents();
  EXPECT_EQ(calls, kWorkers * 200);
  EXPECT_EQ(window.PointerCount(), 0);
  EXPECT_GT(areas, 0);
}

TEST(QtThreadingTest, TheSettingsStoreTakesWritesAndReadsFromSeveralThreads) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QtSettingsStore store(QtSettingsStore::IniFile{dir.filePath("ledboard.conf")});
  std::vector<std::thread> threads;
  for (int w = 0; w < kWorkers; ++w) {
    // The row number is captured by value, since the loop changes it while the thread runs.
    threads.emplace_back([&store, w] {
      const std::string key = "Key" + std::to_string(w);
      for (int i = 0; i < 50; ++i) {
        store.WriteInt("Data", key, i);
        store.WriteString("Text", key, std::to_string(i));
        // Each thread has a key of its own, so the value read back must be the one it just wrote.
        EXPECT_EQ(store.ReadInt("Data", key, -1), i);
        EXPECT_EQ(store.ReadString("Text", key, ""), std::to_string(i));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int w = 0; w < kWorkers; ++w) {
    EXPECT_EQ(store.ReadInt("Data", "Key" + std::to_string(w), -1), 49);
  }
}

}  // namespace
}  // namespace ledboard::testing
