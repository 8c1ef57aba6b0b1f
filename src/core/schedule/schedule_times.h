#pragma once

#include <cstdint>

#include "model/settings.h"
#include "platform/clock.h"

namespace ledboard {

// The schedule's arithmetic of times and its matching of entries, apart from its ticks and its
// worker.

// Seconds since 1970 of a local time, counted as if every day had 86400 of them.
int64_t SecondsOf(const LocalTime& t);

// Whether the clock moved by more than a minute between two ticks (a suspend, a time server, a
// hand set), either way.
bool ClockJumped(int64_t lastTick, int64_t now);

// Whether a row of the settings is an entry: a row at 0:00 with both lists blank is not.
bool IsEntry(const ScheduleEntry& e);

// Row n, numbered from 1 as the user sees it; no row is an empty one.
const ScheduleEntry& Row(const Settings& s, int n);

// The entry whose time passed last, today or else yesterday; of entries at the same time the
// lowest-numbered, as at their minute. 0 when there is none.
int LatestPassed(const Settings& settings, const LocalTime& now);

}  // namespace ledboard
