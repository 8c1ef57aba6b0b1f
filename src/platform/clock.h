#pragma once

#include <cstdint>

namespace ledboard {

// Broken-down local wall-clock time, as the board shows it.
struct LocalTime {
  int year = 2000;
  int month = 0;  // 0 to 11
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual void Sleep(uint32_t ms) = 0;
  virtual LocalTime Now() = 0;
};

}  // namespace ledboard
