#pragma once

#include <cstdint>
#include <memory>

#include "model/settings.h"
#include "platform/mutex.h"
#include "platform/settings_store.h"

namespace ledboard {

// The board's settings and their one table of keys: each key's name, field, default and
// stored width serves reading, writing and comparing.
//
// Threads: any thread reads the current settings as an immutable snapshot; the one thread that
// runs a settings dialog (or the start-up mode choice) replaces them, under the lock.
class BoardSettings {
 public:
  // Reads the whole section; a missing or unreadable key gives its default.
  explicit BoardSettings(SettingsStore& store);

  std::shared_ptr<const Settings> Current() const;
  // Writes each key whose value differs from the current settings, in the table's order, and
  // makes next current. Returns the settings it replaced.
  Settings Apply(const Settings& next);
  // The start-up mode dialog's answer: writes "Schedule" (as answered) and "Start".
  void ChooseMode(int32_t mode, int32_t showAtStart);
  // The mode as stored now, for a start without the mode dialog.
  void RereadScheduleMode();

 private:
  SettingsStore& store_;
  mutable Mutex mutex_;
  std::shared_ptr<const Settings> current_ GUARDED_BY(mutex_);
};

}  // namespace ledboard
