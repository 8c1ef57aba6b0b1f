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
  int32_t (Settings::*field)[11];
};
struct EntryTextKey {
  const char* pattern;
  std::string (Settings::*field)[11];
};
constexpr EntryIntKey kEntryIntKeys[] = {{"ScheduleHour%d", &Settings::scheduleHour},
                                         {"ScheduleMin%d", &Settings::scheduleMin}};
constexpr EntryTextKey kEntryTextKeys[] = {{"ScheduleComment%d", &Settings::scheduleComment},
                                           {"ScheduleSplit%d", &Settings::scheduleSplit}};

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
    for (int i = 1; i <= 10; ++i) {
      ((*s).*k.field)[i] = store.ReadInt(kSectionData, NumberedKey(k.pattern, i), 0);
    }
  }
  for (const EntryTextKey& k : kEntryTextKeys) {
    for (int i = 1; i <= 10; ++i) {
      ((*s).*k.field)[i] = store.ReadString(kSectionData, NumberedKey(k.pattern, i), "");
    }
  }
  current_ = std::move(s);
}

std::shared_ptr<const Settings> BoardSettings::Current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

Settings BoardSettings::Apply(const Settings& next) {
  std::lock_guard lock(mutex_);
  const Settings old = *current_;
  auto s = std::make_shared<Settings>(next);
  for (const IntKey& k : kIntKeys) {
    const int32_t value = next.*k.field;
    (*s).*k.field = Narrow(value, k.width);
    if ((*s).*k.field == old.*k.field) continue;
    store_.WriteInt(kSectionData, k.name, value);
  }
  for (int i = 1; i <= 10; ++i) {
    for (const EntryIntKey& k : kEntryIntKeys) {
      if ((next.*k.field)[i] == (old.*k.field)[i]) continue;
      store_.WriteInt(kSectionData, NumberedKey(k.pattern, i), (next.*k.field)[i]);
    }
    for (const EntryTextKey& k : kEntryTextKeys) {
      if ((next.*k.field)[i] == (old.*k.field)[i]) continue;
      store_.WriteString(kSectionData, NumberedKey(k.pattern, i), (next.*k.field)[i]);
    }
  }
  current_ = std::move(s);
  return old;
}

void BoardSettings::ChooseMode(int32_t mode, int32_t showAtStart) {
  std::lock_guard lock(mutex_);
  auto s = std::make_shared<Settings>(*current_);
  s->scheduleMode = mode != 0 ? 1 : 0;
  s->showModeDialog = showAtStart;
  store_.WriteInt(kSectionData, kScheduleKey.name, mode);
  store_.WriteInt(kSectionData, kStartKey.name, showAtStart);
  current_ = std::move(s);
}

void BoardSettings::RereadScheduleMode() {
  std::lock_guard lock(mutex_);
  auto s = std::make_shared<Settings>(*current_);
  s->scheduleMode = store_.ReadInt(kSectionData, kScheduleKey.name, kScheduleKey.fallback);
  current_ = std::move(s);
}

}  // namespace ledboard
