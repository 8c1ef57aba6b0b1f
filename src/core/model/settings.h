#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ledboard {

// One row of the schedule: at hour:minute the standard messages of the comment list and the
// split messages of the split list take over ("1,3,5", as the user typed it).
struct ScheduleEntry {
  int32_t hour = 0;
  int32_t minute = 0;
  std::string comment;
  std::string split;

  friend bool operator==(const ScheduleEntry&, const ScheduleEntry&) = default;
};

// The schedule's rows; row n (1 to 10) is stored under the keys numbered n.
inline constexpr int kScheduleEntryCount = 10;
using ScheduleEntries = std::array<ScheduleEntry, kScheduleEntryCount>;

// The speeds the settings dialog allows, in ms a scroll step; a stored one is held to them.
inline constexpr int32_t kMinSpeed = 10;
inline constexpr int32_t kMaxSpeed = 1000;

// The "Data" section: colours (ColorIndex, as the low byte of the stored value), speeds (ms a
// scroll step, the low 16 bits held to the dialog's range), switches, and the schedule. The
// initial values are the defaults of a board without stored settings.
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
  ScheduleEntries schedule;
};

// The sleep of one scroll step for a speed setting, never none, so that a worker never spins.
inline uint32_t StepDelay(int32_t speed) {
  return static_cast<uint32_t>(speed < kMinSpeed ? kMinSpeed : speed);
}

}  // namespace ledboard
