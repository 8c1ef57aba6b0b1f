// Commands from outside on real threads: the message writer's queue under a flood, and pauses
// and resumes of a playing board from outside.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "control/control_core.h"
#include "fakes/fake_platform.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {
namespace {

// Message files whose first write waits until the test lets it go, as on a slow disk.
class SlowFiles : public MemoryFiles {
 public:
  std::optional<std::string> WriteWhole(const std::string& name,
                                        const std::string& bytes) override {
    {
      std::unique_lock lock(mutex_);
      written_.push_back(bytes);
      if (written_.size() == 1) {
        arrived_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
      }
    }
    return MemoryFiles::WriteWhole(name, bytes);
  }
  void WaitForTheFirstWrite() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return arrived_; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  std::vector<std::string> Written() {
    std::lock_guard lock(mutex_);
    return written_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool arrived_ = false;
  bool released_ = false;
  std::vector<std::string> written_;
};

TEST(MessageFileQueueTest, SetsThatComeWhileAWriteIsSlowAreWrittenOnceWithTheNewestText) {
  SlowFiles files;
  IconvCp932Codec codec;
  FakeWindow window;
  CountingThreads threads;
  MessageWriter writer(files, codec);
  std::mutex mutex;
  std::vector<std::optional<std::string>> answers;
  {
    MessageFileQueue queue(writer, threads, window);
    auto done = [&](const std::optional<std::string>& why) {
      std::lock_guard lock(mutex);
      answers.push_back(why);
    };
    queue.Write({"comment1.txt", "first"}, done);
    files.WaitForTheFirstWrite();
    for (int i = 0; i < 1000; ++i) queue.Write({"comment1.txt", "text" + std::to_string(i)}, done);
    queue.Write({"headline2.txt", "other"}, done);
    files.Release();
    queue.Finish();
  }
  EXPECT_EQ(files.Written(), (std::vector<std::string>{"first", "text999", "other"}));
  EXPECT_EQ(answers.size(), 1002u);
  for (const auto& a : answers) EXPECT_EQ(a, std::nullopt);
  EXPECT_EQ(threads.started, 1);  // the worker of the first write took the rest too
}

TEST(OutsideCommandThreadTest, PausesAndResumesFromOutsideNeverOpenTheSettings) {
  FakeBoard fakes;
  fakes.store.Put(kSectionData, "Start", 0);
  fakes.files.PutAllMessages("ABCDEFGH", "H", "abc");
  Board& board = fakes.Make(true);
  board.Start();
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(board.Pause(), std::nullopt);
    ASSERT_EQ(board.Resume(), std::nullopt);
    // Once in a while, the pause lasts until the worker has left.
    if (i % 20 == 0) {
      ASSERT_EQ(board.Pause(), std::nullopt);
      WaitFor([&] { return fakes.Parts().playback.Finished(); });
      ASSERT_EQ(board.Resume(), std::nullopt);
    }
  }
  const uint32_t at = fakes.Parts().columns.ScrollPos();
  const DisplayPhase phase = fakes.Parts().columns.Phase();
  WaitFor([&] {
    return fakes.Parts().columns.ScrollPos() != at || fakes.Parts().columns.Phase() != phase;
  });
  EXPECT_EQ(fakes.dialogs.settingsDialogs, 0);
  EXPECT_EQ(fakes.window.cursor, -1);
  EXPECT_FALSE(board.State().paused);
  board.StopWorkers();
}

}  // namespace
}  // namespace ledboard::testing
