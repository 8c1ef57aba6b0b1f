/*
 * Works out schedule times without keeping state: LatestPassed picks the entry that stands at a
 * given moment, and ClockJumped compares two readings in the seconds that SecondsOf yields.
 */
#include "schedule/schedule_times.h"

#include <string>

namespace ledboard {
namespace {

// A clock that moves by more than this between two ticks has jumped.
constexpr int64_t kJumpSeconds = 60;

}  // namespace

int64_t SecondsOf(const LocalTime& t) {
  // Days from the civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
  const int64_t month = t.month + 1;
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the year's end; 1 March is day 0.
  const int64_t year = t.year - (month <= 2 ? 1 : 0);
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const int64_t days = era * 146097 + dayOfEra - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool ClockJumped(int64_t lastTick, int64_t now) {
  return now - lastTick > kJumpSeconds || lastTick - now > kJumpSeconds;
}

bool IsEntry(const ScheduleEntry& e) {
  auto blank = [](const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
  };
  return e.hour != 0 || e.minute != 0 || !blank(e.comment) || !blank(e.split);
}

const ScheduleEntry& Row(const Settings& s, int n) {
  static const ScheduleEntry kNone;
  return n >= 1 && n <= kScheduleEntryCount ? s.schedule[n - 1] : kNone;
}

int LatestPassed(const Settings& settings, const LocalTime& now) {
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
    // Strictly greater, so of two entries at the same time the lower-numbered one is kept.
    if (at <= nowMinutes && at > todayAt) {
      today = i;
      todayAt = at;
    }
    if (at > yesterdayAt) {
      yesterday = i;
      yesterdayAt = at;
    }
  }
  // With entries at 8:00 and 20:00, at 7:30 neither has passed today, so the latest of all, 20:00,
  // still stands from the day before. The result is 0 when no row qualifies.
  return today != 0 ? today : yesterday;
}

}  // namespace ledboard
