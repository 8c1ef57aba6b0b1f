#include "board/settings_flow.h"

#include <algorithm>

namespace ledboard {
namespace {

SettingsValues CopiesOf(const Settings& s, const BoardFonts& fonts) {
  SettingsValues v;
  v.colorStdOn = s.colorStdOn;
  v.colorStdOff = s.colorStdOff;
  v.colorStdBack = s.colorStdBack;
  v.colorUpperOn = s.colorUpperOn;
  v.colorUpperOff = s.colorUpperOff;
  v.colorLowerOn = s.colorLowerOn;
  v.colorLowerOff = s.colorLowerOff;
  v.colorSplitBack = s.colorSplitBack;
  v.commentSpeed = static_cast<int16_t>(s.commentSpeed);
  v.splitSpeed = static_cast<int16_t>(s.splitSpeed);
  v.logFont16 = fonts.Description(FontRole::kSplit);
  v.logFont32 = fonts.Description(FontRole::kStandard);
  v.scheduleMode = s.scheduleMode;
  v.showModeDialog = s.showModeDialog;
  v.announceTime = s.announceTime;
  v.clockMode = s.clockMode;
  std::copy(std::begin(s.scheduleHour), std::end(s.scheduleHour), v.scheduleHour);
  std::copy(std::begin(s.scheduleMin), std::end(s.scheduleMin), v.scheduleMin);
  std::copy(std::begin(s.scheduleComment), std::end(s.scheduleComment), v.scheduleComment);
  std::copy(std::begin(s.scheduleSplit), std::end(s.scheduleSplit), v.scheduleSplit);
  return v;
}

// The dialog's values over the current settings; the mode never comes back from the dialog.
Settings TakenBack(Settings s, const SettingsValues& v) {
  s.colorStdOn = v.colorStdOn;
  s.colorStdOff = v.colorStdOff;
  s.colorStdBack = v.colorStdBack;
  s.colorUpperOn = v.colorUpperOn;
  s.colorUpperOff = v.colorUpperOff;
  s.colorLowerOn = v.colorLowerOn;
  s.colorLowerOff = v.colorLowerOff;
  s.colorSplitBack = v.colorSplitBack;
  s.commentSpeed = v.commentSpeed;
  s.splitSpeed = v.splitSpeed;
  s.showModeDialog = v.showModeDialog;
  s.announceTime = v.announceTime;
  s.clockMode = v.clockMode;
  for (int i = 1; i <= 10; ++i) {
    s.scheduleHour[i] = v.scheduleHour[i];
    s.scheduleMin[i] = v.scheduleMin[i];
    s.scheduleComment[i] = v.scheduleComment[i];
    s.scheduleSplit[i] = v.scheduleSplit[i];
  }
  return s;
}

}  // namespace

void SettingsFlow::Run() {
  SettingsValues v = CopiesOf(*settings_.Current(), fonts_);
  if (!dialogs_.RunSettingsDialog(v)) return;
  fonts_.Replace(FontRole::kSplit, v.logFont16);
  fonts_.Replace(FontRole::kStandard, v.logFont32);
  fonts_.Save(FontRole::kSplit);
  fonts_.Save(FontRole::kStandard);
  const Settings old = settings_.Apply(TakenBack(*settings_.Current(), v));
  const auto now = settings_.Current();
  RecolorWhatIsShown(old, *now);
  if (old.clockMode != now->clockMode) {
    stage_.Blank32(0);
    window_.RequestRepaint();
  }
}

void SettingsFlow::RecolorWhatIsShown(const Settings& old, const Settings& now) {
  const DisplayPhase phase = columns_.Phase();
  const bool standard = phase == kPhaseStandard;
  const bool split = phase == kPhaseSplit;
  // Row by row in the order they are stored; each applies only to its own phase.
  struct Row {
    int32_t Settings::*field;
    bool shown;
    bool upper;
    ColorRole role;
  };
  const Row rows[] = {
      {&Settings::colorStdOff, standard, true, RoleUnlit},
      {&Settings::colorStdOn, standard, true, RoleLit},
      {&Settings::colorStdBack, standard, true, RoleBackground},
      {&Settings::colorUpperOff, split, true, RoleUnlit},
      {&Settings::colorUpperOn, split, true, RoleLit},
      {&Settings::colorLowerOff, split, false, RoleUnlit},
      {&Settings::colorLowerOn, split, false, RoleLit},
      // The split background: the lower strip, then the upper one with the window.
      {&Settings::colorSplitBack, split, false, RoleBackground},
      {&Settings::colorSplitBack, split, true, RoleBackground},
  };
  for (const Row& row : rows) {
    if (!row.shown || old.*row.field == now.*row.field) continue;
    const auto color = static_cast<uint8_t>(now.*row.field);
    if (row.upper) {
      strips_.RecolorUpper(color, row.role);
    } else {
      strips_.RecolorLower(color, row.role);
    }
  }
}

}  // namespace ledboard
