#pragma once

#include <atomic>
#include <stop_token>

#include "panel/column_buffer.h"
#include "platform/clock.h"
#include "platform/window_services.h"
#include "playback/message_preparation.h"
#include "playback/notice_queue.h"
#include "settings/board_settings.h"
#include "text/text_stage.h"

namespace ledboard {

// The schedule worker's cycle of one entry: its standard and split lists take turns, each from
// where it stopped, every message loaded, laid out and scrolled, until the run is told to end;
// then the panel is blanked. An entry without messages waits for its end. Waiting notices show
// between two messages.
//
// Threads: Run on the schedule worker; the flags are atomics that the GUI thread sets.
class EntryCycle {
 public:
  EntryCycle(ColumnBuffer& columns, MessagePreparation& messages, NoticeQueue& notices,
             TextStage& stage, const BoardSettings& settings, WindowServices& window, Clock& time)
      : columns_(columns),
        messages_(messages),
        notices_(notices),
        stage_(stage),
        settings_(settings),
        window_(window),
        time_(time) {}

  // Before a run starts: it may go on, and has not yet said whether its entry is empty.
  void Begin() {
    empty_ = false;
    running_ = true;
  }
  // Runs entry n (1 to 10) of the current settings until End or the stop.
  void Run(int entry, std::stop_token stop);
  // Tells a run to end after its current step.
  void End() { running_ = false; }
  bool Running() const { return running_.load(); }
  // Whether the run's entry names no message.
  bool Empty() const { return empty_.load(); }
  // Whether a message moves; a stopped one stands still.
  void SetScrolling(bool scrolling) { scrolling_ = scrolling; }
  bool Scrolling() const { return scrolling_.load(); }
  // The number of the message on show (its kind is the panel's phase); 0 before the first.
  int MessageNumber() const { return shownNumber_.load(); }

 private:
  void Scroll(uint32_t advance, std::stop_token stop);
  void ShowWaitingNotices(std::stop_token stop);
  bool Going(const std::stop_token& stop) const { return running_ && !stop.stop_requested(); }

  ColumnBuffer& columns_;
  MessagePreparation& messages_;
  NoticeQueue& notices_;
  TextStage& stage_;
  const BoardSettings& settings_;
  WindowServices& window_;
  Clock& time_;
  std::atomic<bool> running_{false};    // the worker may go on cycling
  std::atomic<bool> scrolling_{false};  // the schedule timer runs
  std::atomic<bool> empty_{false};      // the entry names no message
  std::atomic<int> shownNumber_{0};
};

}  // namespace ledboard
