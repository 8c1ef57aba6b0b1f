#pragma once

#include "platform/clock.h"

namespace ledboard {

// The machine's clock in the local time zone.
class SystemClock : public Clock {
 public:
  void Sleep(uint32_t ms) override;
  LocalTime Now() override;
};

}  // namespace ledboard
