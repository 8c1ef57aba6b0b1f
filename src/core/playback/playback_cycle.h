#pragma once

#include <atomic>
#include <stop_token>

#include "panel/column_buffer.h"
#include "platform/clock.h"
#include "platform/window_services.h"
#include "playback/message_preparation.h"
#include "playback/notice_queue.h"
#include "playback/playback_gate.h"
#include "settings/board_settings.h"

namespace ledboard {

// Normal playback: for each message number 1 to 10 the standard message, then the split
// message, then (when switched on) the time announcement, scrolled step by step. A waiting
// notice comes in between, as the next message after the one that scrolled off; the cycle then
// goes on with what would have come.
//
// Threads: the playback worker runs the loop and owns the message number and what follows a
// notice; the GUI thread touches them only while no worker runs (at start-up and when leaving
// a clock picture).
class PlaybackCycle {
 public:
  PlaybackCycle(ColumnBuffer& columns, MessagePreparation& messages, NoticeQueue& notices,
                const BoardSettings& settings, WindowServices& window, Clock& clock)
      : columns_(columns),
        messages_(messages),
        notices_(notices),
        settings_(settings),
        window_(window),
        clock_(clock) {}

  // Start-up: message 1's standard text, the pointer still shown.
  void LoadFirstMessage();
  // Scrolls until the gate or a stop ends the loop; returns why it ended.
  PlaybackGate::Pass Run(PlaybackGate& gate, std::stop_token stop);
  // The paused message again, in the fonts and files as they are now.
  void ReloadCurrent();
  // Resuming onto a clock picture (clock mode was switched off): an empty time announcement
  // follows, then message 1.
  void LeaveClockPicture(TextStage& stage);
  int MessageNumber() const { return messageNumber_.load(); }

 private:
  void NextMessage();

  ColumnBuffer& columns_;
  MessagePreparation& messages_;
  NoticeQueue& notices_;
  const BoardSettings& settings_;
  WindowServices& window_;
  Clock& clock_;
  std::atomic<int> messageNumber_{1};
  DisplayPhase afterNotice_ = kPhaseStandard;  // what the notice on show interrupted
};

}  // namespace ledboard
