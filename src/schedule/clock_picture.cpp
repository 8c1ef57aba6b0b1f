/*
 * Draws the current time as five characters, lays them out as 16-dot columns and centres those on
 * the 32-dot panel, the colon alternating with a blank from call to call.
 */
#include <cstdio>
#include <cstring>

#include "app/display_dialog.h"

namespace ledboard {

std::atomic<int32_t> colonShown{0};

void DisplayDialog::ShowClock() {
  const LocalTime now = platform_.clock.Now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour % 100, now.minute % 100);
  // Six bytes take the terminating null along.
  std::memcpy(state_.textBuffer, text, 6);
  state_.textLength = 5;
  if (colonShown == 0) {
    colonShown = 1;
  } else {
    colonShown = 0;
    state_.textBuffer[2] = ' ';
  }
  LayoutClockText();
  CopyToSplitBuffer();
  WidenClockRow();
  state_.phase = kPhaseClock;
  ShowStandardColors();
  platform_.window.InvalidateWindow(false);
}

}  // namespace ledboard
