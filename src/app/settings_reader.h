#pragma once

#include <string>

#include "app/panel_state.h"
#include "platform/settings_store.h"

namespace ledboard {

// Reads one font section; fields missing or unreadable take the defaults of that section.
LogFont ReadLogFont(SettingsStore& store, const std::string& section, int32_t defaultHeight);
// Writes all fourteen keys of a font section, in their order.
void WriteLogFont(SettingsStore& store, const std::string& section, const LogFont& font);
// Reads the "Data" section into the board's fields, in the stored order.
void ReadDataSettings(SettingsStore& store, PanelState& state);
// The numbered schedule keys, "ScheduleHour1" to "ScheduleHour10" and so on.
std::string NumberedKey(const char* pattern, int entry);

}  // namespace ledboard
