#pragma once

#include <string>

namespace ledboard {

// The ten schedule entries as a dialog edits them (slot 0 holds no entry).
struct ScheduleValues {
  int scheduleHour[11] = {};
  int scheduleMin[11] = {};
  std::string scheduleSplit[11];
  std::string scheduleComment[11];
};

}  // namespace ledboard
