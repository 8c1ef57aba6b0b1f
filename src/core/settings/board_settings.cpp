/*
 * Loads the board's settings from the store once and then hands them out as shared immutable
 * snapshots. Tables pair each key name with a pointer to its member, so the constructor and Apply
 * walk the same rows to read, compare and write. A change copies the current snapshot, edits the
 * copy, writes to the store and swaps the pointer, all under the mutex. A reader holding an
 * earlier snapshot therefore keeps a consistent one.
 */
#include "settings/board_settings.h"

#include <algorithm>
#include <cstdio>

#include "settings/settings_keys.h"

namespace ledboard {
namespace {

// A stored value as the board takes it: its low bits, and for a speed the range the settings
// dialog allows (a hand-edited 0 would make a scroll step of no time at all).
enum class Width { kByte, kWord, kSpeed, kInt };

struct IntKey {
  const char* name;
  int32_t Settings::*field;
  Width width;
};

// In the order a settings change writes them. A key's default is its field's in Settings.
constexpr IntKey kIntKeys[] = {
    {"commentcolor_d", &Settings::colorStdOff, Width::kByte},
    {"commentcolor_e", &Settings::colorStdOn, Width::kByte},
    {"commentcolor_b", &Settings::colorStdBack, Width::kByte},
    {"splitcolor_d_u", &Settings::colorUpperOff, Width::kByte},
    {"splitcolor_e_u", &Settings::colorUpperOn, Width::kByte},
    {"splitcolor_d_d", &Settings::colorLowerOff, Width::kByte},
    {"splitcolor_e_d", &Settings::colorLowerOn, Width::kByte},
    {"splitcolor_b", &Settings::colorSplitBack, Width::kByte},
    {"commentspeed", &Settings::commentSpeed, Width::kSpeed},
    {"splitspeed", &Settings::splitSpeed, Width::kSpeed},
    {"Start", &Settings::showModeDialog, Width::kInt},
    {"Jikoku", &Settings::announceTime, Width::kInt},
    {"Clock", &Settings::clockMode, Width::kInt},
    {"Schedule", &Settings::scheduleMode, Width::kInt},
};
// Picked by position: "Start" is row 10 and "Schedule" row 13, counted from 0. A row inserted
// above them needs these indexes moved too.
constexpr const IntKey& kStartKey = kIntKeys[10];
constexpr const IntKey& kScheduleKey = kIntKeys[13];

struct EntryIntKey {
  const char* pattern;
  int32_t ScheduleEntry::*field;
};
struct EntryTextKey {
  const char* pattern;
  std::string ScheduleEntry::*field;
};
constexpr EntryIntKey kEntryIntKeys[] = {{"ScheduleHour%d", &ScheduleEntry::hour},
                                         {"ScheduleMin%d", &ScheduleEntry::minute}};
constexpr EntryTextKey kEntryTextKeys[] = {{"ScheduleComment%d", &ScheduleEntry::comment},
                                           {"ScheduleSplit%d", &ScheduleEntry::split}};

// The mask comes before the clamp, so a speed of 65536 counts as 0 and is raised to kMinSpeed,
// while -1 counts as 65535 and is held to kMaxSpeed. A byte of 0x1FF becomes 0xFF.
int32_t Narrow(int32_t value, Width width) {
  switch (width) {
    case Width::kByte:
      return value & 0xFF;
    case Width::kWord:
      return value & 0xFFFF;
    case Width::kSpeed:
      return std::clamp(value & 0xFFFF, kMinSpeed, kMaxSpeed);
    default:
      return value;
  }
}

}  // namespace

// The pattern must hold exactly one %d, since number is the sole argument. A result longer than 63
// characters is cut.
std::string NumberedKey(const char* pattern, int number) {
  char key[64];
  std::snprintf(key, sizeof key, pattern, number);
  return key;
}

BoardSettings::BoardSettings(SettingsStore& store) : store_(store) {
  auto s = std::make_shared<Settings>();
  // The fresh Settings supplies each fallback: the field is read as the default before the stored
  // value overwrites it.
  for (const IntKey& k : kIntKeys) {
    (*s).*k.field = Narrow(store.ReadInt(kSectionData, k.name, (*s).*k.field), k.width);
  }
  for (const EntryIntKey& k : kEntryIntKeys) {
    for (int n = 1; n <= kScheduleEntryCount; ++n) {
      // Hours and minutes are kept as stored, with no range applied here.
      s->schedule[n - 1].*k.field = store.ReadInt(kSectionData, NumberedKey(k.pattern, n), 0);
    }
  }
  for (const EntryTextKey& k : kEntryTextKeys) {
    for (int n = 1; n <= kScheduleEntryCount; ++n) {
      s->schedule[n - 1].*k.field = store.ReadString(kSectionData, NumberedKey(k.pattern, n), "");
    }
  }
  current_ = std::move(s);
}

// The lock covers just the copying of the pointer; the caller then reads the snapshot without it.
std::shared_ptr<const Settings> BoardSettings::Current() const {
  MutexLock lock(mutex_);
  return current_;
}

Settings BoardSettings::Apply(const Settings& next) {
  MutexLock lock(mutex_);
  const Settings old = *current_;
  auto s = std::make_shared<Settings>(next);
  for (const IntKey& k : kIntKeys) {
    const int32_t value = next.*k.field;
    (*s).*k.field = Narrow(value, k.width);
    // The narrowed value decides whether to write, but the value as given is what gets stored.
    // With an old colour of 5, a new 0x105 narrows to 5 and writes nothing.
    if ((*s).*k.field == old.*k.field) continue;
    store_.WriteInt(kSectionData, k.name, value);
  }
  // Rows are numbered from 1 in the key names and from 0 in the array.
  for (int n = 1; n <= kScheduleEntryCount; ++n) {
    const ScheduleEntry& was = old.schedule[n - 1];
    const ScheduleEntry& is = next.schedule[n - 1];
    for (const EntryIntKey& k : kEntryIntKeys) {
      if (is.*k.field == was.*k.field) continue;
      store_.WriteInt(kSectionData, NumberedKey(k.pattern, n), is.*k.field);
    }
    for (const EntryTextKey& k : kEntryTextKeys) {
      if (is.*k.field == was.*k.field) continue;
      store_.WriteString(kSectionData, NumberedKey(k.pattern, n), is.*k.field);
    }
  }
  // The swap comes after the writes and within the same lock, so Current waits until the store has
  // been given the changes.
  current_ = std::move(s);
  return old;
}

void BoardSettings::ChooseMode(int32_t mode, int32_t showAtStart) {
  MutexLock lock(mutex_);
  auto s = std::make_shared<Settings>(*current_);
  // The snapshot holds 0 or 1, whereas the store gets the answer itself: a mode of 2 is held as 1
  // and written as 2.
  s->scheduleMode = mode != 0 ? 1 : 0;
  s->showModeDialog = showAtStart;
  store_.WriteInt(kSectionData, kScheduleKey.name, mode);
  store_.WriteInt(kSectionData, kStartKey.name, showAtStart);
  current_ = std::move(s);
}

void BoardSettings::RereadScheduleMode() {
  MutexLock lock(mutex_);
  auto s = std::make_shared<Settings>(*current_);
  // A missing key gives the default of a fresh Settings, not the mode in use until now.
  s->scheduleMode = store_.ReadInt(kSectionData, kScheduleKey.name, Settings{}.scheduleMode);
  current_ = std::move(s);
}

}  // namespace ledboard
