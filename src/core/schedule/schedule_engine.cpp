#include "schedule/schedule_engine.h"

#include <algorithm>
#include <utility>

#include "schedule/number_list.h"

namespace ledboard {
namespace {

// How long a worker whose entry names no message waits between looks at its run flag. The end
// of a run stops the wait at once, so the look is only a safeguard: rare, so that an idle
// board wakes once a second for its tick and not again for this.
constexpr uint32_t kIdleWaitMs = 60'000;

// A clock that moves by more than this between two ticks has jumped (suspend, a time server, a
// hand set): the schedule catches up.
constexpr int64_t kJumpSeconds = 60;

// Seconds since 1970 of a local time, counted as if every day had 86400 of them.
int64_t SecondsOf(const LocalTime& t) {
  // Days from the civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
  const int64_t month = t.month + 1;
  const int64_t year = t.year - (month <= 2 ? 1 : 0);
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const int64_t days = era * 146097 + dayOfEra - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// Whether a row of the settings is an entry: a row at 0:00 with both lists blank is not.
bool IsEntry(const ScheduleEntry& e) {
  auto blank = [](const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
  };
  return e.hour != 0 || e.minute != 0 || !blank(e.comment) || !blank(e.split);
}

// Row n, numbered from 1 as the user sees it; no row is an empty one.
const ScheduleEntry& Row(const Settings& s, int n) {
  static const ScheduleEntry kNone;
  return n >= 1 && n <= kScheduleEntryCount ? s.schedule[n - 1] : kNone;
}

}  // namespace

void ScheduleEngine::Start() {
  CatchUp();
  window_.StartScheduleTimer();
  scrolling_ = true;
}

void ScheduleEngine::Pause() {
  window_.StopScheduleTimer();
  scrolling_ = false;
}

void ScheduleEngine::HoldForQuestion() {
  scrollingBeforeQuestion_ = scrolling_;
  scrolling_ = false;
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
  const bool buffersFree = !Busy() || (empty_ && running_);
  const auto settings = settings_.Current();
  if ((!running_ || empty_) && settings->clockMode != 0 && clockArmed_ && !closeRequested &&
      buffersFree) {
    clockPicture_.Show();
  }
  clockArmed_ = true;
  const int64_t seconds = SecondsOf(now);
  if (lastTick_ && (seconds - *lastTick_ > kJumpSeconds || *lastTick_ - seconds > kJumpSeconds)) {
    catchUp_ = true;
  }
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

int ScheduleEngine::LatestPassed(const Settings& settings, const LocalTime& now) const {
  const int nowMinutes = now.hour * 60 + now.minute;
  int today = 0;
  int todayAt = -1;
  int yesterday = 0;
  int yesterdayAt = -1;
  for (int i = 1; i <= kScheduleEntryCount; ++i) {
    const int hour = Row(settings, i).hour;
    const int minute = Row(settings, i).minute;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || !IsEntry(Row(settings, i))) continue;
    const int at = hour * 60 + minute;
    // The lowest-numbered of entries at the same time, as at their minute.
    if (at <= nowMinutes && at > todayAt) {
      today = i;
      todayAt = at;
    }
    if (at > yesterdayAt) {
      yesterday = i;
      yesterdayAt = at;
    }
  }
  return today != 0 ? today : yesterday;
}

void ScheduleEngine::ForgetLastMatch() {
  lastHour_ = -1;
  lastMinute_ = -1;
}

void ScheduleEngine::EndRun() {
  running_ = false;
  worker_.RequestStop();
}

void ScheduleEngine::StartWorker() {
  if (Busy()) {
    // A run that still goes on is this entry's own; one that was told to end is another's.
    due_ = !running_;
    return;
  }
  due_ = false;
  empty_ = false;
  // Raised before the worker runs, so that any later end stops it.
  running_ = true;
  const int entry = current_;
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
  const std::vector<int> standard = ParseNumberList(Row(*settings, entry).comment);
  const std::vector<int> split = ParseNumberList(Row(*settings, entry).split);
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
