#pragma once

#include "model/font_description.h"
#include "model/settings.h"

namespace ledboard {

// Working copies of the start-up mode dialog.
struct ModeSelectValues {
  int mode = 0;         // 0 normal, 1 schedule, -1 none checked
  int showAtStart = 0;  // ask again at the next start
};

// Working copies of the settings dialog: the settings and the two fonts. The dialog shows the
// mode; nothing it returns changes the mode.
struct SettingsValues {
  Settings settings;
  FontDescription splitFont;
  FontDescription standardFont;
};

// The board's modal dialogs. Each returns true when the dialog ended with OK; the values are
// read back only then. Any thread may call; the dialog itself runs on the GUI thread.
class ModalDialogs {
 public:
  virtual ~ModalDialogs() = default;
  virtual bool RunModeSelectDialog(ModeSelectValues& values) = 0;
  virtual bool RunSettingsDialog(SettingsValues& values) = 0;
  // Font chooser started from the given font; fills every field on OK.
  virtual bool RunFontDialog(FontDescription& font) = 0;
};

}  // namespace ledboard
