#pragma once

#include <cstdint>

namespace ledboard {

// What the panel shows.
enum DisplayPhase : int32_t {
  kPhaseStandard = 0,      // one 32-dot line scrolling
  kPhaseSplit = 1,         // a still 16-dot headline over a scrolling 16-dot row
  kPhaseAnnouncement = 2,  // the time announcement, laid out as a standard message
  kPhaseNotice = 3,        // a notice from outside, laid out as a standard message
  kPhaseClock = 4,         // the still clock picture
};

}  // namespace ledboard
