#include "app/display_dialog.h"

namespace ledboard {
namespace {

struct PhaseStep {
  uint32_t advance;
  bool split;
};

PhaseStep StepOf(int32_t phase) {
  return phase == kPhaseSplit ? PhaseStep{1, true} : PhaseStep{2, false};
}

}  // namespace

void DisplayDialog::RunPlayback() {
  // Which flag ended the loop is kept: a declined exit question clears `closing` again at once,
  // and must not make this worker open the settings as if the board had been clicked.
  bool endedByClose = false;
  for (;;) {
    if (state_.closing != 0) {
      endedByClose = true;
      break;
    }
    if (state_.paused != 0) break;
    const int32_t phase = state_.phase;
    const PhaseStep step = StepOf(phase);
    const uint32_t length = state_.textLength;
    const uint32_t end = step.split ? length * 8 + 48 : length * 32 + 96;
    bool ended = false;
    {
      std::lock_guard lock(state_.panelMutex);
      state_.scrollPos += step.advance;
      if (state_.scrollPos >= end) {
        ended = true;
        state_.scrollPos = 0;
        if (phase == kPhaseStandard) {
          state_.phase = kPhaseSplit;
        } else if (phase == kPhaseSplit && state_.announceTime != 0) {
          state_.phase = kPhaseAnnouncement;
        } else {
          state_.phase = kPhaseStandard;
        }
      }
    }
    if (ended) NextMessage();
    platform_.window.InvalidateWindow(false);
    platform_.clock.Sleep(StepDelay(step.split ? state_.splitSpeed : state_.commentSpeed));
  }
  state_.worker = false;
  if (!endedByClose) {
    EditSettings();
    // The paused picture in the new fonts and with any edits made to its files.
    if (state_.phase == kPhaseStandard) {
      LoadStandardMessage(state_.messageNumber);
    } else if (state_.phase == kPhaseSplit) {
      LoadSplitMessage(state_.messageNumber);
    }
  }
  platform_.window.InvalidateWindow(false);
}

void DisplayDialog::NextMessage() {
  switch (state_.phase) {
    case kPhaseStandard: {
      uint8_t n = static_cast<uint8_t>(state_.messageNumber + 1);
      state_.messageNumber = n >= 11 ? 1 : n;
      LoadStandardMessage(state_.messageNumber);
      ShowStandardColors();
      break;
    }
    case kPhaseSplit:
      LoadSplitMessage(state_.messageNumber);
      ShowSplitColors();
      break;
    case kPhaseAnnouncement:
      ComposeTimeAnnouncement();
      LayoutStandardText();
      ShowStandardColors();
      break;
    default:
      break;
  }
}

void DisplayDialog::CopyToSplitBuffer() {
  std::lock_guard lock(state_.panelMutex);
  for (int i = 0; i < kPanelColumns; ++i) {
    state_.columns[kSplitBufferStart + i] = state_.columns[48 + i];
  }
}

}  // namespace ledboard
