#include "schedule/schedule_engine.h"

#include <algorithm>
#include <utility>

#include "schedule/schedule_times.h"

namespace ledboard {
void ScheduleEngine::Start() {
  CatchUp();
  window_.StartScheduleTimer();
  cycle_.SetScrolling(true);
}

void ScheduleEngine::Pause() {
  window_.StopScheduleTimer();
  cycle_.SetScrolling(false);
}

void ScheduleEngine::HoldForQuestion() {
  scrollingBeforeQuestion_ = cycle_.Scrolling();
  cycle_.SetScrolling(false);
}

void ScheduleEngine::Finish() {
  window_.StopScheduleTimer();
  StopAndWait();
}

void ScheduleEngine::Tick(bool closeRequested) {
  // Before the clock: an entry that has waited for the last run to end takes the panel now.
  if (due_) StartWorker();
  const LocalTime now = time_.Now();
  // The clock never draws into the buffers while a worker loads or scrolls: only when no worker
  // runs, or when the running one waits on an entry without messages.
  const bool buffersFree =
      (!Busy() || (cycle_.Empty() && cycle_.Running())) && !noticeRunner_.Busy();
  const auto settings = settings_.Current();
  const bool betweenEntries = !cycle_.Running() || cycle_.Empty();
  // Waiting notices scroll first; the clock comes back at the first tick after them.
  if (betweenEntries && !closeRequested && buffersFree && !noticeRunner_.ShowWaiting() &&
      settings->clockMode != 0 && clockArmed_) {
    clockPicture_.Show();
  }
  clockArmed_ = true;
  const int64_t seconds = SecondsOf(now);
  if (lastTick_ && ClockJumped(*lastTick_, seconds)) catchUp_ = true;
  lastTick_ = seconds;
  if (std::exchange(catchUp_, false)) {
    // Whatever matched last, the entry of now takes over; it stands for this minute's too.
    if (const int latest = LatestPassed(*settings, now)) {
      lastHour_ = -1;
      lastMinute_ = -1;
      TakeOver(latest, Row(*settings, latest).hour, Row(*settings, latest).minute);
    }
    return;
  }
  for (int i = 1; i <= kScheduleEntryCount; ++i) {
    const ScheduleEntry& entry = Row(*settings, i);
    if (entry.hour != now.hour || entry.minute != now.minute || !IsEntry(entry)) continue;
    TakeOver(i, entry.hour, entry.minute);
  }
}

void ScheduleEngine::TakeOver(int i, int hour, int minute) {
  if (current_ != i && (lastHour_ != hour || lastMinute_ != minute)) {
    EndRun();
    current_ = i;
  }
  lastHour_ = hour;
  lastMinute_ = minute;
  StartWorker();
}

void ScheduleEngine::ForgetLastMatch() {
  lastHour_ = -1;
  lastMinute_ = -1;
}

void ScheduleEngine::EndRun() {
  cycle_.End();
  worker_.RequestStop();
}

void ScheduleEngine::StartWorker() {
  if (Busy()) {
    // A run that still goes on is this entry's own; one that was told to end is another's.
    due_ = !cycle_.Running();
    return;
  }
  if (noticeRunner_.Busy()) {
    due_ = true;
    return;
  }
  due_ = false;
  // Raised before the worker runs, so that any later end stops it.
  cycle_.Begin();
  const int entry = current_;
  worker_.Start([this, entry](std::stop_token stop) {
    cycle_.Run(entry, stop);
    clockArmed_ = false;
  });
}

}  // namespace ledboard
