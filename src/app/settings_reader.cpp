/*
 * Turns stored settings into the board's fields and font descriptions, and writes font
 * descriptions back. A missing key yields the default passed with it, and byte and speed values
 * are narrowed to their field's width rather than range-checked. Font face names are converted
 * between the store's UTF-8 and code page 932 in both directions.
 */
#include "app/settings_reader.h"

#include <cstdio>

#include "app/settings_keys.h"
#include "platform/cp932.h"

namespace ledboard {
namespace {

// Keeps the low eight bits, so 256 becomes 0 and -1 becomes 255.
uint8_t Byte(int32_t value) { return static_cast<uint8_t>(value & 0xFF); }

}  // namespace

// The pattern needs exactly one %d: "ScheduleHour%d" with 3 gives "ScheduleHour3". A result longer
// than 63 characters is cut to fit the buffer.
std::string NumberedKey(const char* pattern, int entry) {
  char key[64];
  std::snprintf(key, sizeof key, pattern, entry);
  return key;
}

LogFont ReadLogFont(SettingsStore& store, const std::string& section, int32_t defaultHeight) {
  const LogFont d = DefaultLogFont(defaultHeight);
  LogFont f;
  f.lfHeight = store.GetProfileInt(section, "lfHeight", d.lfHeight);
  f.lfWidth = store.GetProfileInt(section, "lfWidth", d.lfWidth);
  f.lfEscapement = store.GetProfileInt(section, "lfEscapement", d.lfEscapement);
  f.lfOrientation = store.GetProfileInt(section, "lfOrientation", d.lfOrientation);
  f.lfWeight = store.GetProfileInt(section, "lfWeight", d.lfWeight);
  f.lfItalic = Byte(store.GetProfileInt(section, "lfItalic", d.lfItalic));
  f.lfUnderline = Byte(store.GetProfileInt(section, "lfUnderline", d.lfUnderline));
  f.lfStrikeOut = Byte(store.GetProfileInt(section, "lfStrikeOut", d.lfStrikeOut));
  f.lfCharSet = Byte(store.GetProfileInt(section, "lfCharSet", d.lfCharSet));
  f.lfOutPrecision = Byte(store.GetProfileInt(section, "lfOutPrecision", d.lfOutPrecision));
  f.lfClipPrecision = Byte(store.GetProfileInt(section, "lfClipPrecision", d.lfClipPrecision));
  f.lfQuality = Byte(store.GetProfileInt(section, "lfQuality", d.lfQuality));
  f.lfPitchAndFamily = Byte(store.GetProfileInt(section, "lfPitchAndFamily", d.lfPitchAndFamily));
  // The default is handed over as UTF-8, so that a missing name passes through the same conversion
  // as a stored one.
  const std::string defaultFace = Cp932ToUtf8(kDefaultFaceName);
  std::string face = store.GetProfileString(section, "lfFaceName", defaultFace);
  // The store keeps readable text; the font description holds code page 932 bytes.
  auto bytes = Utf8ToCp932(face);
  // A name that cannot be converted falls back to the default. The cut at 31 bytes puts the
  // terminator at index 31 at the latest; the fallback is not cut, so it has to fit by itself.
  std::string cp932 = bytes ? TruncateCp932(*bytes, 31) : std::string(kDefaultFaceName);
  std::memcpy(f.lfFaceName, cp932.data(), cp932.size());
  f.lfFaceName[cp932.size()] = '\0';
  return f;
}

void WriteLogFont(SettingsStore& store, const std::string& section, const LogFont& f) {
  store.WriteProfileInt(section, "lfHeight", f.lfHeight);
  store.WriteProfileInt(section, "lfWidth", f.lfWidth);
  store.WriteProfileInt(section, "lfEscapement", f.lfEscapement);
  store.WriteProfileInt(section, "lfOrientation", f.lfOrientation);
  store.WriteProfileInt(section, "lfWeight", f.lfWeight);
  store.WriteProfileInt(section, "lfItalic", f.lfItalic);
  store.WriteProfileInt(section, "lfUnderline", f.lfUnderline);
  store.WriteProfileInt(section, "lfStrikeOut", f.lfStrikeOut);
  store.WriteProfileInt(section, "lfCharSet", f.lfCharSet);
  store.WriteProfileInt(section, "lfOutPrecision", f.lfOutPrecision);
  store.WriteProfileInt(section, "lfClipPrecision", f.lfClipPrecision);
  store.WriteProfileInt(section, "lfQuality", f.lfQuality);
  store.WriteProfileInt(section, "lfPitchAndFamily", f.lfPitchAndFamily);
  // The bound leaves out the field's last byte, so a name without a terminator is still read
  // inside the array.
  std::string face(f.lfFaceName, strnlen(f.lfFaceName, sizeof f.lfFaceName - 1));
  store.WriteProfileString(section, "lfFaceName", Cp932ToUtf8(face));
}

void ReadDataSettings(SettingsStore& store, PanelState& s) {
  auto color = [&](const char* key, int32_t def) {
    return Byte(store.GetProfileInt(kSectionData, key, def));
  };
  s.colorStdOn = color("commentcolor_e", 1);
  s.colorStdOff = color("commentcolor_d", 7);
  s.colorStdBack = color("commentcolor_b", 0);
  s.colorUpperOn = color("splitcolor_e_u", 2);
  s.colorUpperOff = color("splitcolor_d_u", 7);
  s.colorLowerOn = color("splitcolor_e_d", 1);
  s.colorLowerOff = color("splitcolor_d_d", 7);
  s.colorSplitBack = color("splitcolor_b", 0);
  // The cast wraps instead of clamping: 65536 becomes 0, for which StepDelay gives one
  // millisecond.
  s.commentSpeed = static_cast<uint16_t>(store.GetProfileInt(kSectionData, "commentspeed", 50));
  s.splitSpeed = static_cast<uint16_t>(store.GetProfileInt(kSectionData, "splitspeed", 50));
  // With nothing stored, the mode question is shown and both schedule and clock mode are off.
  s.showModeDialog = store.GetProfileInt(kSectionData, "Start", 1);
  s.scheduleMode = store.GetProfileInt(kSectionData, "Schedule", 0);
  s.announceTime = store.GetProfileInt(kSectionData, "Jikoku", 0);
  s.clockMode = store.GetProfileInt(kSectionData, "Clock", 0);
  // Entries run from 1 to 10 in arrays of 11, so index 0 is not filled here.
  for (int i = 1; i <= 10; ++i)
    s.scheduleHour[i] = store.GetProfileInt(kSectionData, NumberedKey("ScheduleHour%d", i), 0);
  for (int i = 1; i <= 10; ++i)
    s.scheduleMin[i] = store.GetProfileInt(kSectionData, NumberedKey("ScheduleMin%d", i), 0);
  // The hours and minutes are atomics and need no lock; the texts are plain strings shared between
  // threads, so they are replaced under the mutex.
  std::lock_guard lock(s.scheduleMutex);
  for (int i = 1; i <= 10; ++i)
    s.scheduleComment[i] =
        store.GetProfileString(kSectionData, NumberedKey("ScheduleComment%d", i), "");
  for (int i = 1; i <= 10; ++i)
    s.scheduleSplit[i] =
        store.GetProfileString(kSectionData, NumberedKey("ScheduleSplit%d", i), "");
}

}  // namespace ledboard
