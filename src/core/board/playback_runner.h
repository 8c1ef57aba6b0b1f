#pragma once

#include <stop_token>

#include "board/settings_flow.h"
#include "panel/column_buffer.h"
#include "platform/clock.h"
#include "platform/threads.h"
#include "platform/window_services.h"
#include "platform/worker.h"
#include "playback/message_preparation.h"
#include "playback/notice_queue.h"
#include "playback/playback_cycle.h"
#include "playback/playback_gate.h"
#include "settings/board_settings.h"
#include "text/text_stage.h"

namespace ledboard {

// Normal playback on a worker of its own: the cycle, the gate that pauses and closes it, and
// the settings that a pause opens. The worker opens them itself, so the paused picture stays
// on the panel while the dialog is up and the loop goes on from it afterwards.
//
// Threads: the GUI thread starts, pauses, resumes, closes and stops; the playback worker runs
// the cycle and, after a pause, the settings. The gate's lock orders the two.
class PlaybackRunner {
 public:
  PlaybackRunner(ColumnBuffer& columns, MessagePreparation& messages, NoticeQueue& notices,
                 const BoardSettings& settings, SettingsFlow& flow, TextStage& stage,
                 WindowServices& window, Clock& clock, ThreadStarter& threads)
      : cycle_(columns, messages, notices, settings, window, clock),
        flow_(flow),
        stage_(stage),
        window_(window),
        worker_(threads, window) {}
  ~PlaybackRunner() { Stop(); }
  PlaybackRunner(const PlaybackRunner&) = delete;
  PlaybackRunner& operator=(const PlaybackRunner&) = delete;

  // Start-up: message 1's standard text.
  void LoadFirstMessage() { cycle_.LoadFirstMessage(); }
  // Starts a worker unless one is inside the loop.
  void Start();
  // The worker leaves the loop at its next step and opens the settings. In clock and schedule
  // mode, where no worker runs, it keeps a declined exit question from starting one.
  void Pause() { gate_.Pause(true); }
  // A pause from outside: the worker leaves the loop and the picture stands, nothing opens.
  void Hold() { gate_.Pause(true, false); }
  // Goes on from the paused picture (after a clock picture, from message 1).
  void Resume();
  bool Paused() const { return gate_.Paused(); }
  // The exit question is open: the worker leaves the loop without opening the settings.
  void BeginClose() { gate_.BeginClose(); }
  bool Closing() const { return gate_.Closing(); }
  // The question was declined: a worker starts again when restart is allowed, playback is not
  // paused and no worker is inside the loop.
  void EndClose(bool restart);
  // A worker that has left its loop may still be in the settings or reloading: waits for it.
  void WaitForWorkerLeaving();
  // Closes the loop and waits for the worker; safe to call more than once.
  void Stop();

  bool InLoop() const { return gate_.InLoop(); }
  bool Finished() const { return worker_.Finished(); }
  int MessageNumber() const { return cycle_.MessageNumber(); }

 private:
  void StartWorker();
  void Run(std::stop_token stop);

  PlaybackGate gate_;
  PlaybackCycle cycle_;
  SettingsFlow& flow_;
  TextStage& stage_;
  WindowServices& window_;
  Worker worker_;  // last: it is stopped before the rest goes
};

}  // namespace ledboard
