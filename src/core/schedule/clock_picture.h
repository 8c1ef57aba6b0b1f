#pragma once

#include "platform/clock.h"
#include "platform/window_services.h"
#include "playback/message_preparation.h"
#include "text/text_stage.h"

namespace ledboard {

// The clock mode's still picture of the time, its colon blinking: every picture toggles it;
// and the clock mode's one-second ticks that renew it.
//
// Threads: the GUI thread (the clock tick, the schedule tick and start-up).
class ClockPicture {
 public:
  ClockPicture(TextStage& stage, MessagePreparation& messages, ColumnBuffer& columns,
               WindowServices& window, Clock& clock)
      : stage_(stage), messages_(messages), columns_(columns), window_(window), clock_(clock) {}

  // Draws the current time and shows it in the standard colours.
  void Show();
  // Clock mode: the ticks start (or stop, for a pause); Ticking says which was asked last.
  void StartTicking();
  void StopTicking();
  bool Ticking() const { return ticking_; }
  // The exit question is open: the ticks stop. Declined: they run again if they ran before.
  void HoldForQuestion() { window_.StopClockTimer(); }
  void ReleaseAfterQuestion();

 private:
  TextStage& stage_;
  MessagePreparation& messages_;
  ColumnBuffer& columns_;
  WindowServices& window_;
  Clock& clock_;
  bool colonShown_ = false;
  bool ticking_ = false;
};

}  // namespace ledboard
