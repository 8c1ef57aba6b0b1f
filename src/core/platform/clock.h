#pragma once

#include <cstdint>
#include <stop_token>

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

// Local time and sleeping; tests replace it with a clock that advances only when slept on.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() = 0;
  // Sleeps ms milliseconds, or less when a stop is requested on `stop` meanwhile.
  virtual void Sleep(uint32_t ms, std::stop_token stop = {}) = 0;
};

}  // namespace ledboard
