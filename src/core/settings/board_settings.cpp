#include "settings/board_settings.h"

#include <cstdio>

#include "settings/settings_keys.h"

namespace ledboard {
namespace {

enum class Width { kByte, kWord, kInt };

struct IntKey {
  const char* name;
  int32_t Settings::*field;
  int32_t fallback;
  Width width;
};

// In the order a settings change writes them.
constexpr IntKey kIntKeys[] = {
    {"commentcolor_d", &Settings::colorStdOff, 7, Width::kByte},
    {"commentcolor_e", &Settings::colorStdOn, 1, Width::kByte},
    {"commentcolor_b", &Settings::colorStdBack, 0, Width::kByte},
    {"splitcolor_d_u", &Settings::colorUpperOff, 7, Width::kByte},
    {"splitcolor_e_u", &Settings::colorUpperOn, 2, Width::kByte},
    {"splitcolor_d_d", &Settings::colorLowerOff, 7, Width::kByte},
    {"splitcolor_e_d", &Settings::colorLowerOn, 1, Width::kByte},
    {"splitcolor_b", &Settings::colorSplitBack, 0, Width::kByte},
    {"commentspeed", &Settings::commentSpeed, 50, Width::kWord},
    {"splitspeed", &Settings::splitSpeed, 50, Width::kWord},
    {"Start", &Settings::showModeDialog, 1, Width::kInt},
    {"Jikoku", &Settings::announceTime, 0, Width::kInt},
    {"Clock", &Settings::clockMode, 0, Width::kInt},
    {"Schedule", &Settings::scheduleMode, 0, Width::kInt},
};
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

int32_t Narrow(int32_t value, Width width) {
  switch (width) {
    case Width::kByte:
      return value & 0xFF;
    case Width::kWord:
      return value & 0xFFFF;
    default:
      return value;
  }
}

}  // namespace

std::string NumberedKey(const char* pattern, int number) {
  char key[64];
  std::snprintf(key, sizeof key, pattern, number);
  return key;
}

BoardSettings::BoardSettings(SettingsStore& store) : store_(store) {
  auto s = std::make_shared<Settings>();
  for (const IntKey& k : kIntKeys) {
    (*s).*k.field = Narrow(store.ReadInt(kSectionData, k.name, k.fallback), k.width);
  }
  for (const EntryIntKey& k : kEntryIntKeys) {
    for (int n = 1; n <= kScheduleEntryCount; ++n) {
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
    if ((*s).*k.field == old.*k.field) continue;
    store_.WriteInt(kSectionData, k.name, value);
  }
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
  current_ = std::move(s);
  return old;
}

void BoardSettings::ChooseMode(int32_t mode, int32_t showAtStart) {
  MutexLock lock(mutex_);
  auto s = std::make_shared<Settings>(*current_);
  s->scheduleMode = mode != 0 ? 1 : 0;
  s->showModeDialog = showAtStart;
  store_.WriteInt(kSectionData, kScheduleKey.name, mode);
  store_.WriteInt(kSectionData, kStartKey.name, showAtStart);
  current_ = std::move(s);
}

void BoardSettings::RereadScheduleMode() {
  MutexLock lock(mutex_);
  auto s = std::make_shared<Settings>(*current_);
  s->scheduleMode = store_.ReadInt(kSectionData, kScheduleKey.name, kScheduleKey.fallback);
  current_ = std::move(s);
}

}  // namespace ledboard
