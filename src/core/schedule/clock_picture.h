#pragma once

#include "platform/clock.h"
#include "platform/window_services.h"
#include "playback/message_preparation.h"
#include "text/text_stage.h"

namespace ledboard {

// The clock mode's still picture of the time, its colon blinking: every picture toggles it.
//
// Threads: the GUI thread (the clock tick, the schedule tick and start-up).
class ClockPicture {
 public:
  ClockPicture(TextStage& stage, MessagePreparation& messages, ColumnBuffer& columns,
               WindowServices& window, Clock& clock)
      : stage_(stage), messages_(messages), columns_(columns), window_(window), clock_(clock) {}

  // Draws the current time and shows it in the standard colours.
  void Show();

 private:
  TextStage& stage_;
  MessagePreparation& messages_;
  ColumnBuffer& columns_;
  WindowServices& window_;
  Clock& clock_;
  bool colonShown_ = false;
};

}  // namespace ledboard
