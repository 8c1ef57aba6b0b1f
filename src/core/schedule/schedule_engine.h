#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "panel/column_buffer.h"
#include "platform/clock.h"
#include "platform/window_services.h"
#include "platform/worker.h"
#include "playback/message_preparation.h"
#include "playback/notice_queue.h"
#include "playback/notice_runner.h"
#include "schedule/clock_picture.h"
#include "schedule/entry_cycle.h"
#include "settings/board_settings.h"

namespace ledboard {

// Schedule mode: every second the tick looks for an entry whose time of day is now; from
// then on the schedule worker cycles that entry's standard and split messages until another
// entry takes over. At the start, on a resume after a pause and when the clock moves by more
// than a minute, the entry whose time passed last takes over at once, so that a board started
// late, or whose clock jumped past an entry, shows what its schedule says for now. An entry that
// takes over while the run before it is still ending (mid-step, or waiting on a box) starts at
// the first tick after that run has ended, however long that takes. Between
// entries (or on an entry without messages) the clock can show, and waiting notices scroll there
// before it; an entry that takes over meanwhile starts once the notices have scrolled. A row
// left at 0:00 with both lists empty, as rows never set and オールクリア leave them, is no
// entry.
//
// The times and the matching of entries are schedule_times.h's; what the worker runs is the
// EntryCycle's.
//
// Threads: the GUI thread ticks, starts and stops the worker and owns the matching state
// (current entry, last match, a due start). The worker runs the cycle, whose flags are
// atomics, and disarms the clock when it ends (an atomic too).
class ScheduleEngine {
 public:
  ScheduleEngine(ColumnBuffer& columns, MessagePreparation& messages, NoticeQueue& notices,
                 NoticeRunner& noticeRunner, ClockPicture& clock, TextStage& stage,
                 const BoardSettings& settings, WindowServices& window, Clock& time,
                 ThreadStarter& threads)
      : clockPicture_(clock),
        noticeRunner_(noticeRunner),
        settings_(settings),
        window_(window),
        time_(time),
        cycle_(columns, messages, notices, stage, settings, window, time),
        worker_(threads, window) {}

  // Schedule mode starts or resumes after a pause: the ticks run, messages move, and the entry
  // of now takes over at the next tick.
  void Start();
  // A pause for the settings: the ticks stop and the message stands still.
  void Pause();
  // The exit question is open: the message stands still while the ticks go on.
  void HoldForQuestion();
  // The question was declined: the message moves again if it moved before.
  void ReleaseAfterQuestion() { cycle_.SetScrolling(scrollingBeforeQuestion_); }
  // The board ends: the ticks stop, the run ends and its worker is waited for.
  void Finish();
  // The one-second tick. closeRequested: the exit question is pending, so no clock is drawn.
  void Tick(bool closeRequested);
  // A left click: the entry that matched last may take over again.
  void ForgetLastMatch();
  // The next tick hands the board to the entry whose time passed last (the start of schedule
  // mode, a resume after a pause; a jump of the clock asks for it by itself).
  void CatchUp() { catchUp_ = true; }
  // Whether a running message moves; a stopped one stands still.
  void SetScrolling(bool scrolling) { cycle_.SetScrolling(scrolling); }
  bool Scrolling() const { return cycle_.Scrolling(); }
  // Tells a running cycle to end after its current step (its sleep ends at once).
  void EndRun();
  // Waits for the worker to end.
  void Wait() { worker_.Join(); }
  void StopAndWait() {
    EndRun();
    Wait();
  }
  // Whether a schedule worker runs.
  bool Busy() const { return !worker_.Finished(); }
  bool RunRequested() const { return cycle_.Running(); }
  // Whether the active entry names no message.
  bool EntryEmpty() const { return cycle_.Empty(); }
  int CurrentEntry() const { return current_; }
  // The number of the entry's message on show.
  int MessageNumber() const { return cycle_.MessageNumber(); }

 private:
  // Starts the active entry's worker, or, while the run before it still ends, leaves it due
  // for a later tick.
  void StartWorker();
  // Makes entry i (at hour:minute) the active one unless the last match holds it back, and
  // starts its worker.
  void TakeOver(int i, int hour, int minute);

  ClockPicture& clockPicture_;
  NoticeRunner& noticeRunner_;
  const BoardSettings& settings_;
  WindowServices& window_;
  Clock& time_;

  EntryCycle cycle_;                     // what the worker runs, and its flags
  std::atomic<bool> clockArmed_{false};  // a tick has passed since the last worker ended
  int current_ = 0;                      // GUI thread
  // The time of the entry that matched last (GUI thread); none yet at the start, so that an
  // entry at 0:00 takes over like any other.
  int lastHour_ = -1;
  int lastMinute_ = -1;
  bool catchUp_ = false;  // GUI thread
  bool due_ = false;      // GUI thread: the active entry waits for the run before it to end
  bool scrollingBeforeQuestion_ = false;  // GUI thread
  std::optional<int64_t> lastTick_;       // GUI thread: seconds of the last tick
  Worker worker_;  // last: it stops and waits for its run before the rest goes
};

}  // namespace ledboard
