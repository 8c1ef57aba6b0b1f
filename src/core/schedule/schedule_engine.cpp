#include "schedule/schedule_engine.h"

#include <algorithm>

#include "schedule/number_list.h"

namespace ledboard {
namespace {

// How long a worker whose entry names no message waits between looks at its run flag: the end
// of a run stops the wait at once, so the look is only a safeguard and can be rare.
constexpr uint32_t kIdleWaitMs = 1000;

}  // namespace

void ScheduleEngine::Tick(bool closeRequested) {
  const LocalTime now = time_.Now();
  // The clock never draws into the buffers while a worker loads or scrolls: only when no worker
  // runs, or when the running one waits on an entry without messages.
  const bool buffersFree = !Busy() || (empty_ && running_);
  const auto settings = settings_.Current();
  if ((!running_ || empty_) && settings->clockMode != 0 && clockArmed_ && !closeRequested &&
      buffersFree) {
    clockPicture_.Show();
  }
  clockArmed_ = true;
  for (int i = 1; i <= 10; ++i) {
    const int hour = settings->scheduleHour[i];
    const int minute = settings->scheduleMin[i];
    if (hour != now.hour || minute != now.minute) continue;
    if (current_ != i && (lastHour_ != hour || lastMinute_ != minute)) {
      EndRun();
      current_ = i;
    }
    lastHour_ = hour;
    lastMinute_ = minute;
    StartWorker();
  }
}

void ScheduleEngine::ForgetLastMatch() {
  lastHour_ = 0;
  lastMinute_ = 0;
}

void ScheduleEngine::EndRun() {
  running_ = false;
  worker_.RequestStop();
}

void ScheduleEngine::StartWorker() {
  if (Busy()) return;
  empty_ = false;
  // Raised before the worker runs, so that any later end stops it.
  running_ = true;
  const int entry = std::clamp(current_, 0, 10);
  worker_.Start([this, entry](std::stop_token stop) { RunEntry(entry, stop); });
}

void ScheduleEngine::Scroll(uint32_t advance, std::stop_token stop) {
  const bool split = advance == 1;
  while (!columns_.ScrolledOff() && Going(stop)) {
    window_.RequestRepaint();
    if (scrolling_) columns_.Advance(advance);
    const auto settings = settings_.Current();
    time_.Sleep(StepDelay(split ? settings->splitSpeed : settings->commentSpeed), stop);
  }
}

void ScheduleEngine::RunEntry(int entry, std::stop_token stop) {
  const auto settings = settings_.Current();
  const std::vector<int> standard = ParseNumberList(settings->scheduleComment[entry]);
  const std::vector<int> split = ParseNumberList(settings->scheduleSplit[entry]);
  empty_ = standard.empty() && split.empty();
  std::size_t standardAt = 0;
  std::size_t splitAt = 0;
  // The two lists take turns, each from where it stopped.
  auto showNext = [&](const std::vector<int>& list, std::size_t& at, bool asSplit) {
    if (list.empty()) return;
    if (asSplit) {
      messages_.Split(list[at]);
      messages_.ShowSplitColors();
    } else {
      messages_.Standard(list[at]);
      messages_.ShowStandardColors();
    }
    columns_.Show(asSplit ? kPhaseSplit : kPhaseStandard);
    Scroll(asSplit ? 1 : 2, stop);
    at = (at + 1) % list.size();
  };
  while (Going(stop)) {
    showNext(standard, standardAt, false);
    if (!Going(stop)) break;
    showNext(split, splitAt, true);
    if (standard.empty() && split.empty()) time_.Sleep(kIdleWaitMs, stop);
  }
  stage_.Blank32(0);
  columns_.Show(kPhaseStandard);
  window_.RequestRepaint();
  clockArmed_ = false;
}

}  // namespace ledboard
