/*
 * Runs the timed messages: a check compares the ten entries with the current hour and minute and,
 * on a match, starts a worker thread that scrolls the entry's messages in turn. scheduleRunFlag is
 * the worker's stop signal and scheduleBusy tells that it has not finished yet. The same check
 * draws the clock while the worker leaves the buffers free.
 */
#include <algorithm>

#include "app/display_dialog.h"
#include "schedule/number_list.h"

namespace ledboard {
namespace {

// How long a worker whose entry names no message waits between looks at its stop flag.
constexpr uint32_t kIdleWaitMs = 20;

}  // namespace

void DisplayDialog::CheckSchedule() {
  const LocalTime now = platform_.clock.Now();
  // The clock never draws into the buffers while a worker loads or scrolls: only when no worker
  // runs, or when the running one waits on an entry without messages.
  const bool buffersFree =
      !state_.scheduleBusy || (state_.scheduleEmpty == 1 && state_.scheduleRunFlag == 1);
  if ((state_.scheduleRunFlag == 0 || state_.scheduleEmpty == 1) && state_.clockMode != 0 &&
      state_.clockArmed == 1 && state_.closeRequested == 0 && buffersFree) {
    ShowClock();
  }
  // A worker clears this as it ends, so the first check after it skips the clock and the next may
  // draw it.
  state_.clockArmed = 1;
  for (int i = 1; i <= 10; ++i) {
    const int hour = state_.scheduleHour[i];
    const int minute = state_.scheduleMin[i];
    if (hour != now.hour || minute != now.minute) continue;
    // Of two entries with the same time the first wins: with 2 and 5 both at 9:30, entry 2 records
    // 9:30 as the last time and 5 no longer switches.
    if (state_.scheduleCurrent != i &&
        (state_.scheduleLastHour != hour || state_.scheduleLastMin != minute)) {
      state_.scheduleRunFlag = 0;
      state_.scheduleCurrent = i;
    }
    state_.scheduleLastHour = hour;
    state_.scheduleLastMin = minute;
    // Does nothing while the stopped worker is still finishing; a later check within the same
    // minute then starts the new one.
    StartScheduleWorker();
  }
}

void DisplayDialog::StartScheduleWorker() {
  if (state_.scheduleBusy) return;
  JoinScheduleWorker();
  state_.scheduleBusy = true;
  // Reset only after the join, because the old worker sets it true after it has cleared
  // scheduleBusy.
  scheduleEnded_ = false;
  state_.scheduleEmpty = 0;
  // Raised here, before the worker runs, so that any later clear stops it.
  state_.scheduleRunFlag = 1;
  scheduleThread_ = platform_.threads.Start([this] {
    RunSchedule();
    scheduleEnded_ = true;
  });
}

void DisplayDialog::ScrollScheduleMessage(uint32_t advance, bool split) {
  for (;;) {
    const uint32_t length = state_.textLength;
    // The text's cells plus the blank lead: ten cells end at 416 words in the standard layout (208
    // steps of 2) and at 128 in the split one.
    const uint32_t end = split ? length * 8 + 48 : length * 32 + 96;
    if (state_.scrollPos >= end || state_.scheduleRunFlag != 1) return;
    platform_.window.InvalidateWindow(false);
    if (state_.scheduleTimerOn != 0) state_.scrollPos += advance;
    platform_.clock.Sleep(StepDelay(split ? state_.splitSpeed : state_.commentSpeed));
  }
}

void DisplayDialog::RunSchedule() {
  const int current = std::clamp<int>(state_.scheduleCurrent, 0, 10);
  std::vector<int> standard;
  std::vector<int> split;
  {
    std::lock_guard lock(state_.scheduleMutex);
    standard = ParseNumberList(state_.scheduleComment[current]);
    split = ParseNumberList(state_.scheduleSplit[current]);
  }
  state_.scheduleEmpty = standard.empty() && split.empty() ? 1 : 0;
  std::size_t standardAt = 0;
  std::size_t splitAt = 0;
  while (state_.scheduleRunFlag == 1) {
    if (!standard.empty()) {
      LoadStandardMessage(standard[standardAt]);
      ShowStandardColors();
      {
        std::lock_guard lock(state_.panelMutex);
        state_.phase = kPhaseStandard;
        state_.scrollPos = 0;
      }
      ScrollScheduleMessage(2, false);
      standardAt = (standardAt + 1) % standard.size();
    }
    if (state_.scheduleRunFlag != 1) break;
    if (!split.empty()) {
      LoadSplitMessage(split[splitAt]);
      ShowSplitColors();
      {
        std::lock_guard lock(state_.panelMutex);
        state_.phase = kPhaseSplit;
        state_.scrollPos = 0;
      }
      ScrollScheduleMessage(1, true);
      splitAt = (splitAt + 1) % split.size();
    }
    if (standard.empty() && split.empty()) platform_.clock.Sleep(kIdleWaitMs);
  }
  // The panel is cleared before scheduleBusy drops, since from then on the clock or a new worker
  // may use the buffers.
  ClearPanel();
  state_.clockArmed = 0;
  state_.scheduleBusy = false;
}

void DisplayDialog::ClearPanel() {
  BlankSpan32(0);
  {
    std::lock_guard lock(state_.panelMutex);
    state_.phase = kPhaseStandard;
    state_.scrollPos = 0;
  }
  platform_.window.InvalidateWindow(false);
}

}  // namespace ledboard
