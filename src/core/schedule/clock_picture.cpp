#include "schedule/clock_picture.h"

#include "playback/time_announcement.h"

namespace ledboard {

void ClockPicture::Show() {
  // The colon shows in every other picture, from the first on.
  colonShown_ = !colonShown_;
  stage_.LayoutClock(ClockText(clock_.Now(), colonShown_));
  columns_.SetPhase(kPhaseClock);
  messages_.ShowStandardColors();
  window_.RequestRepaint();
}

void ClockPicture::StartTicking() {
  ticking_ = true;
  window_.StartClockTimer();
}

void ClockPicture::StopTicking() {
  ticking_ = false;
  window_.StopClockTimer();
}

void ClockPicture::ReleaseAfterQuestion() {
  if (ticking_) window_.StartClockTimer();
}

}  // namespace ledboard
