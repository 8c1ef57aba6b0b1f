/*
 * Lets the user edit a copy of the panel's settings and, once confirmed, carries it back into the
 * live state and the settings store. Colours, speeds, flags and schedule entries are compared one
 * by one and written where they differ; the two fonts are remade and saved each time. A colour
 * that is on show is also repainted in its strip. The reselect methods do the same for a single
 * font.
 */
#include "app/display_dialog.h"
#include "app/settings_keys.h"
#include "app/settings_reader.h"

namespace ledboard {
namespace {

// The dialog works on these plain values, so the threads that read the panel state see nothing of
// a half-finished edit.
SettingsValues CopiesOf(PanelState& s) {
  SettingsValues v;
  v.colorStdOn = s.colorStdOn;
  v.colorStdOff = s.colorStdOff;
  v.colorStdBack = s.colorStdBack;
  v.colorUpperOn = s.colorUpperOn;
  v.colorUpperOff = s.colorUpperOff;
  v.colorLowerOn = s.colorLowerOn;
  v.colorLowerOff = s.colorLowerOff;
  v.colorSplitBack = s.colorSplitBack;
  // The live speeds are unsigned 16-bit values and the dialog's are signed: 65535 becomes -1 here,
  // and EditSettings turns it back.
  v.commentSpeed = static_cast<int16_t>(s.commentSpeed.load());
  v.splitSpeed = static_cast<int16_t>(s.splitSpeed.load());
  v.logFont16 = s.logFont16;
  v.logFont32 = s.logFont32;
  v.scheduleMode = s.scheduleMode;
  v.showModeDialog = s.showModeDialog;
  v.announceTime = s.announceTime;
  v.clockMode = s.clockMode;
  // The schedule's texts are strings, which must not be read while another thread assigns them, so
  // the entries are copied in one locked pass.
  std::lock_guard lock(s.scheduleMutex);
  for (int i = 1; i <= 10; ++i) {
    v.scheduleHour[i] = s.scheduleHour[i];
    v.scheduleMin[i] = s.scheduleMin[i];
    v.scheduleComment[i] = s.scheduleComment[i];
    v.scheduleSplit[i] = s.scheduleSplit[i];
  }
  return v;
}

}  // namespace

void DisplayDialog::EditSettings() {
  SettingsValues v = CopiesOf(state_);
  // On cancel the copy is dropped; neither the state nor the store has been touched.
  if (!platform_.dialogs.RunSettingsDialog(v)) return;
  SettingsStore& store = platform_.store;
  PanelState& s = state_;

  // The descriptions go into the state first, because SaveFontSettings reads them from there. No
  // comparison is made: an unchanged font is made again too.
  s.logFont16 = v.logFont16;
  s.font16.Release();
  s.font16.Set(platform_.glyphs.CreateFont(s.logFont16));
  s.logFont32 = v.logFont32;
  s.font32.Release();
  s.font32.Set(platform_.glyphs.CreateFont(s.logFont32));
  SaveFontSettings();

  // Read once, so that all the recolouring below goes by the same phase even if the board moves on
  // meanwhile.
  const int32_t phase = s.phase;
  // One row: write a changed colour, keep it, then recolour what is on show.
  auto color = [&](std::atomic<uint8_t>& field, int value, const char* key, auto apply) {
    // Compared as int, before the value is narrowed to a byte. An unchanged colour costs neither a
    // write nor a repaint.
    if (value == static_cast<int>(field.load())) return;
    store.WriteProfileInt(kSectionData, key, value);
    field = static_cast<uint8_t>(value);
    apply(field.load());
  };
  // The upper strip shows the standard line in one phase and the split message's upper row in
  // another, so the caller names the phase its colour belongs to. A standard colour changed during
  // a split message is kept but repaints nothing.
  auto upper = [&](int32_t onPhase, uint8_t role) {
    // Captured by copy: onPhase and role are gone once upper returns, and references to them would
    // dangle.
    return [=, this](uint8_t c) {
      if (phase == onPhase) RecolorUpperStrip(c, role);
    };
  };
  auto lower = [&](uint8_t role) {
    return [=, this](uint8_t c) {
      if (phase == kPhaseSplit) RecolorLowerStrip(c, role);
    };
  };
  color(s.colorStdOff, v.colorStdOff, "commentcolor_d", upper(kPhaseStandard, RoleUnlit));
  color(s.colorStdOn, v.colorStdOn, "commentcolor_e", upper(kPhaseStandard, RoleLit));
  color(s.colorStdBack, v.colorStdBack, "commentcolor_b", upper(kPhaseStandard, RoleBackground));
  color(s.colorUpperOff, v.colorUpperOff, "splitcolor_d_u", upper(kPhaseSplit, RoleUnlit));
  color(s.colorUpperOn, v.colorUpperOn, "splitcolor_e_u", upper(kPhaseSplit, RoleLit));
  color(s.colorLowerOff, v.colorLowerOff, "splitcolor_d_d", lower(RoleUnlit));
  color(s.colorLowerOn, v.colorLowerOn, "splitcolor_e_d", lower(RoleLit));
  // The split background lies behind both rows, so one setting repaints both strips.
  color(s.colorSplitBack, v.colorSplitBack, "splitcolor_b", [&](uint8_t c) {
    lower(RoleBackground)(c);
    upper(kPhaseSplit, RoleBackground)(c);
  });

  auto speed = [&](std::atomic<uint16_t>& field, int16_t value, const char* key) {
    // Compared in the field's unsigned form: -1 equals a live 65535 and is not written again. A
    // changed value goes to the store with its sign.
    if (static_cast<uint16_t>(value) == field) return;
    store.WriteProfileInt(kSectionData, key, value);
    field = static_cast<uint16_t>(value);
  };
  speed(s.commentSpeed, v.commentSpeed, "commentspeed");
  speed(s.splitSpeed, v.splitSpeed, "splitspeed");

  // Tells whether the value changed; the clock mode below acts on that, the other callers ignore
  // it.
  auto flag = [&](std::atomic<int32_t>& field, int value, const char* key) {
    if (value == field) return false;
    store.WriteProfileInt(kSectionData, key, value);
    field = value;
    return true;
  };
  flag(s.showModeDialog, v.showModeDialog, "Start");
  flag(s.announceTime, v.announceTime, "Jikoku");
  // Clearing and repainting wait for a real change, so confirming the dialog with the same mode
  // leaves the picture alone.
  if (flag(s.clockMode, v.clockMode, "Clock")) {
    BlankSpan32(0);
    platform_.window.InvalidateWindow(false);
  }

  // Entries count from 1 to 10, like the numbers in their keys. The key strings are temporaries
  // that live until their call returns, long enough for c_str().
  for (int i = 1; i <= 10; ++i) {
    flag(s.scheduleHour[i], v.scheduleHour[i], NumberedKey("ScheduleHour%d", i).c_str());
    flag(s.scheduleMin[i], v.scheduleMin[i], NumberedKey("ScheduleMin%d", i).c_str());
    // Hour and minute are atomics and need no lock; the two texts do. It is taken anew for each
    // entry, so a waiting reader is held up by one entry's writes, not by all ten.
    std::lock_guard lock(s.scheduleMutex);
    if (v.scheduleComment[i] != s.scheduleComment[i]) {
      store.WriteProfileString(kSectionData, NumberedKey("ScheduleComment%d", i),
                               v.scheduleComment[i]);
      s.scheduleComment[i] = v.scheduleComment[i];
    }
    if (v.scheduleSplit[i] != s.scheduleSplit[i]) {
      store.WriteProfileString(kSectionData, NumberedKey("ScheduleSplit%d", i), v.scheduleSplit[i]);
      s.scheduleSplit[i] = v.scheduleSplit[i];
    }
  }
}

// Writes both descriptions as the state holds them, without looking for a change.
void DisplayDialog::SaveFontSettings() {
  WriteLogFont(platform_.store, kSectionFont16, state_.logFont16);
  WriteLogFont(platform_.store, kSectionFont32, state_.logFont32);
}

// The dialog edits a copy, so cancelling keeps the old font and its description. Just this font's
// section is written, leaving the 32-dot font's stored values as they are.
void DisplayDialog::ReselectFont16() {
  LogFont font = state_.logFont16;
  if (!platform_.dialogs.RunFontDialog(font)) return;
  state_.logFont16 = font;
  state_.font16.Set(platform_.glyphs.CreateFont(font));
  WriteLogFont(platform_.store, kSectionFont16, font);
}

void DisplayDialog::ReselectFont32() {
  LogFont font = state_.logFont32;
  if (!platform_.dialogs.RunFontDialog(font)) return;
  state_.logFont32 = font;
  state_.font32.Set(platform_.glyphs.CreateFont(font));
  WriteLogFont(platform_.store, kSectionFont32, font);
}

}  // namespace ledboard
