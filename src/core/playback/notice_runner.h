#pragma once

#include <stop_token>

#include "panel/column_buffer.h"
#include "platform/clock.h"
#include "platform/threads.h"
#include "platform/window_services.h"
#include "platform/worker.h"
#include "playback/message_preparation.h"
#include "playback/notice_queue.h"
#include "settings/board_settings.h"
#include "text/text_stage.h"

namespace ledboard {

// Scrolls waiting notices where no message loop would take them: over the clock, and in
// schedule mode between entries. Each scrolls once at the standard speed, in the standard
// colours; then the panel is blank again, for the clock's next tick to draw on.
//
// Threads: the GUI thread starts and stops the worker; the notice worker scrolls.
class NoticeRunner {
 public:
  NoticeRunner(ColumnBuffer& columns, MessagePreparation& messages, NoticeQueue& notices,
               TextStage& stage, const BoardSettings& settings, WindowServices& window,
               Clock& clock, ThreadStarter& threads)
      : columns_(columns),
        messages_(messages),
        notices_(notices),
        stage_(stage),
        settings_(settings),
        window_(window),
        clock_(clock),
        worker_(threads, window) {}

  // Starts the worker when a notice waits and none scrolls; true when one scrolls now.
  bool ShowWaiting();
  // Whether a notice scrolls: the panel is the worker's until it ends.
  bool Busy() const { return !worker_.Finished(); }
  // Cuts a scrolling notice short and waits for the worker.
  void Stop() { worker_.Stop(); }

 private:
  void Run(std::stop_token stop);

  ColumnBuffer& columns_;
  MessagePreparation& messages_;
  NoticeQueue& notices_;
  TextStage& stage_;
  const BoardSettings& settings_;
  WindowServices& window_;
  Clock& clock_;
  Worker worker_;  // last: it is stopped before the rest goes
};

}  // namespace ledboard
