#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "settings/settings_keys.h"

namespace ledboard::testing {

// Schedule mode's parts on the fakes at 12:00 on 1 April 2026, every row empty, for a test to
// set its entries and drive the engine.
class ScheduleEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.files.PutAllMessages("AB", "H", "abc");
    board.clock.Set(2026, 3, 1, 12, 0, 0);
    board.store.Put(kSectionData, "Schedule", 1);
    for (int i = 1; i <= 10; ++i) Entry(i, 0, 0, "", "");  // rows never set: no entries
  }
  void Entry(int i, int hour, int minute, const std::string& comment, const std::string& split) {
    board.store.Put(kSectionData, NumberedKey("ScheduleHour%d", i), hour);
    board.store.Put(kSectionData, NumberedKey("ScheduleMin%d", i), minute);
    board.store.Put(kSectionData, NumberedKey("ScheduleComment%d", i), comment);
    board.store.Put(kSectionData, NumberedKey("ScheduleSplit%d", i), split);
  }
  BoardParts& Parts() {
    if (!parts) {
      parts = board.MakeParts();
      parts->schedule.SetScrolling(true);
    }
    return *parts;
  }
  ScheduleEngine& Engine() { return Parts().schedule; }
  // The inline worker stops at its `sleeps`th sleep.
  void StopAfter(int sleeps) {
    board.clock.onSleep = [this, sleeps, count = 0](uint32_t) mutable {
      if (++count >= sleeps) Engine().EndRun();
    };
  }
  // Applies settings as the settings dialog's OK does.
  void ChangeSettings(const std::function<void(SettingsValues&)>& change) {
    board.dialogs.settings = [change](SettingsValues& v) {
      change(v);
      return true;
    };
    Parts().flow.Run();
  }
  std::vector<std::string> MessagesRead() {
    std::vector<std::string> names;
    for (const std::string& n : board.files.Reads()) {
      if (n.rfind("headline", 0) != 0) names.push_back(n);
    }
    return names;
  }
  FakeBoard board;
  std::unique_ptr<BoardParts> parts;
};

}  // namespace ledboard::testing
