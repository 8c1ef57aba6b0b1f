#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/settings_store.h"

namespace ledboard {

// The "Data" section: colours (ColorIndex, as the low byte of the stored value), speeds (ms a
// scroll step, the low 16 bits), switches, and the ten schedule entries in slots 1 to 10.
struct Settings {
  int32_t colorStdOn = 1;
  int32_t colorStdOff = 7;
  int32_t colorStdBack = 0;
  int32_t colorUpperOn = 2;
  int32_t colorUpperOff = 7;
  int32_t colorLowerOn = 1;
  int32_t colorLowerOff = 7;
  int32_t colorSplitBack = 0;
  int32_t commentSpeed = 50;
  int32_t splitSpeed = 50;
  int32_t showModeDialog = 1;
  int32_t scheduleMode = 0;
  int32_t announceTime = 0;
  int32_t clockMode = 0;
  int32_t scheduleHour[11] = {};
  int32_t scheduleMin[11] = {};
  std::string scheduleComment[11];
  std::string scheduleSplit[11];
};

// The sleep of one scroll step for a speed setting: a speed of 0 (only from a hand-edited
// store) still sleeps a millisecond, so that a worker never spins.
inline uint32_t StepDelay(int32_t speed) { return speed == 0 ? 1 : static_cast<uint32_t>(speed); }

// The board's settings and their one table of keys: each key's name, field, default and
// stored width serves reading, writing and comparing.
//
// Threads: any thread reads the current settings as an immutable snapshot; the one thread that
// runs a settings dialog (or the start-up mode choice) replaces them, under the lock.
class BoardSettings {
 public:
  // Reads the whole section; a missing or unreadable key gives its default.
  explicit BoardSettings(SettingsStore& store);

  std::shared_ptr<const Settings> Current() const;
  // Writes each key whose value differs from the current settings, in the table's order, and
  // makes next current. Returns the settings it replaced.
  Settings Apply(const Settings& next);
  // The start-up mode dialog's answer: writes "Schedule" (as answered) and "Start".
  void ChooseMode(int32_t mode, int32_t showAtStart);
  // The mode as stored now, for a start without the mode dialog.
  void RereadScheduleMode();

 private:
  SettingsStore& store_;
  mutable std::mutex mutex_;
  std::shared_ptr<const Settings> current_;
};

}  // namespace ledboard
