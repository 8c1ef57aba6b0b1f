#pragma once

#include <string>

#include "settings/log_font.h"

namespace ledboard {

// Working copies of the start-up mode dialog.
struct ModeSelectValues {
  int mode = 0;         // 0 normal, 1 schedule, -1 none checked
  int showAtStart = 0;  // ask again at the next start
};

// Working copies of the settings dialog; the names mirror the board's fields.
struct SettingsValues {
  int showModeDialog = 0;
  int announceTime = 0;
  int clockMode = 0;
  int16_t commentSpeed = 0;
  int16_t splitSpeed = 0;
  int colorStdOn = 0;
  int colorStdOff = 0;
  int colorStdBack = 0;
  int colorUpperOn = 0;
  int colorUpperOff = 0;
  int colorLowerOn = 0;
  int colorLowerOff = 0;
  int colorSplitBack = 0;
  LogFont logFont16;
  LogFont logFont32;
  int scheduleMode = 0;
  int scheduleHour[11] = {};
  int scheduleMin[11] = {};
  std::string scheduleComment[11];
  std::string scheduleSplit[11];
};

// The board's modal dialogs. Each returns true when the dialog ended with OK; the values are
// read back only then. Any thread may call; the dialog itself runs on the GUI thread.
class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  virtual bool RunModeSelectDialog(ModeSelectValues& values) = 0;
  virtual bool RunSettingsDialog(SettingsValues& values) = 0;
  // Font chooser started from the given font; fills every field on OK.
  virtual bool RunFontDialog(LogFont& font) = 0;
};

}  // namespace ledboard
