#include "board/settings_flow.h"

namespace ledboard {

void SettingsFlow::Run() {
  SettingsValues v{*settings_.Current(), fonts_.Description(FontRole::kSplit),
                   fonts_.Description(FontRole::kStandard)};
  if (!dialogs_.RunSettingsDialog(v)) return;
  fonts_.Replace(FontRole::kSplit, v.splitFont);
  fonts_.Replace(FontRole::kStandard, v.standardFont);
  // Both font saves and Apply have to stay between BeginWrites and EndWrites: the pair makes one
  // write of them, so a failure brings up one box and not several.
  store_.BeginWrites();
  fonts_.Save(FontRole::kSplit);
  fonts_.Save(FontRole::kStandard);
  // The mode is the start-up choice's, whatever the dialog's copy says.
  v.settings.scheduleMode = settings_.Current()->scheduleMode;
  const Settings old = settings_.Apply(v.settings);
  if (!store_.EndWrites()) ReportUnsavedSettings(window_, store_);
  const auto now = settings_.Current();
  RecolorWhatIsShown(old, *now);
  if (old.clockMode != now->clockMode) {
    stage_.Blank32(0);
    window_.RequestRepaint();
  }
}

void SettingsFlow::RecolorWhatIsShown(const Settings& old, const Settings& now) {
  const DisplayPhase phase = columns_.Phase();
  // A notice shows in the standard colours.
  const bool standard = phase == kPhaseStandard || phase == kPhaseNotice;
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

void ReportUnsavedSettings(WindowServices& window, const SettingsStore& store) {
  window.ShowMessage(store.Location() + "に設定を保存できません。", "エラー発生！",
                     MessageIcon::kWarning, MessageButtons::kOk);
}

}  // namespace ledboard
