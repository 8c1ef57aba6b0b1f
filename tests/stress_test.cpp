#include <gtest/gtest.h>

#include <thread>

#include "app/settings_keys.h"
#include "fakes/fake_platform.h"
#include "render/panel_image.h"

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
      v.colorStdOn = applied % 8;
      v.colorSplitBack = (applied + 3) % 8;
      v.commentSpeed = static_cast<int16_t>(10 + applied % 3);
      v.logFont32.lfHeight = -30 - applied % 3;
      return true;
    };
  }
  // Paints continuously on a thread of its own, as the window's thread does.
  void StartPainter() {
    painter = std::thread([this] {
      PanelImage image(8, 0);
      while (!stopPainting) board.dialog->OnPaint(image);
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
  DisplayDialog& dialog = board.Make(true);
  dialog.OnInitDialog();
  StartPainter();
  for (int round = 0; round < 30; ++round) {
    const int from = steps;
    WaitFor([&] { return steps > from + 20; });
    dialog.OnLButtonDown();  // pause: the worker applies the settings and ends
    WaitFor([&] { return !board.State().worker; });
    dialog.OnLButtonDown();  // resume
    dialog.OnRButtonDown();
    dialog.OnClose();  // declined
  }
  StopPainter();
  board.window.ScriptAnswers({MessageAnswer::kYes});
  dialog.OnRButtonDown();
  dialog.OnClose();
  board.dialog.reset();
  EXPECT_EQ(applied, 30);
}

TEST_F(StressTest, ScheduleTakeOversWhilePaintingAndApplyingSettings) {
  board.store.Put(kSectionData, "Schedule", 1);
  board.store.Put(kSectionData, "Clock", 1);
  for (int i = 1; i <= 10; ++i) {
    board.store.Put(kSectionData, "ScheduleHour" + std::to_string(i), 0);
    board.store.Put(kSectionData, "ScheduleMin" + std::to_string(i), i - 1);
    board.store.Put(kSectionData, "ScheduleComment" + std::to_string(i),
                    std::string(i % 3 == 0 ? "" : "1,2"));
    board.store.Put(kSectionData, "ScheduleSplit" + std::to_string(i),
                    std::string(i % 2 == 0 ? "3" : ""));
  }
  board.clock.Set(2026, 0, 1, 0, 0, 0);
  DisplayDialog& dialog = board.Make(true);
  dialog.OnInitDialog();
  StartPainter();
  for (int tick = 0; tick < 200; ++tick) {
    board.clock.Advance(6000);  // a minute every 10 ticks: take-overs all along
    dialog.OnTimer(kScheduleTimer);
    if (tick % 37 == 0) {
      dialog.OnLButtonDown();  // stops the timer and applies the settings here
      dialog.OnLButtonDown();
    }
  }
  StopPainter();
  board.window.ScriptAnswers({MessageAnswer::kYes});
  dialog.OnRButtonDown();
  dialog.OnClose();
  EXPECT_FALSE(board.State().scheduleBusy);
  board.dialog.reset();
}

}  // namespace
}  // namespace ledboard::testing
