#include "board/playback_runner.h"

namespace ledboard {

void PlaybackRunner::Start() {
  if (gate_.Enter()) StartWorker();
}

void PlaybackRunner::Resume() {
  cycle_.LeaveClockPicture(stage_);
  gate_.Pause(false);
  Start();
}

void PlaybackRunner::EndClose(bool restart) {
  if (gate_.EndClose(restart)) StartWorker();
}

void PlaybackRunner::WaitForWorkerLeaving() {
  if (!gate_.InLoop()) worker_.Join();
}

void PlaybackRunner::Stop() {
  gate_.BeginClose();
  worker_.Stop();
}

void PlaybackRunner::StartWorker() {
  worker_.Start([this](std::stop_token stop) { Run(stop); });
}

void PlaybackRunner::Run(std::stop_token stop) {
  // Only a pause opens the settings: a declined exit question clears the close again at once,
  // and must not make this worker act as if the board had been clicked.
  if (cycle_.Run(gate_, stop) == PlaybackGate::Pass::kPaused) {
    flow_.Run();
    // The paused picture in the new fonts and with any edits made to its files.
    cycle_.ReloadCurrent();
  }
  window_.RequestRepaint();
}

}  // namespace ledboard
