#pragma once

#include "platform/clock.h"

namespace ledboard {

// The machine's clock in the local time zone.
class SystemClock : public Clock {
 public:
  LocalTime Now() override;
  void Sleep(uint32_t ms, std::stop_token stop = {}) override;
};

}  // namespace ledboard
