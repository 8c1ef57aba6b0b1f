#pragma once

#include "platform/modal_dialogs.h"

namespace ledboard {

class QtWindowServices;
class DialogServices;

// The board's dialogs as Qt widgets, run on the GUI thread for whichever thread asks.
class QtModalDialogs : public ModalDialogs {
 public:
  QtModalDialogs(QtWindowServices& window, DialogServices& services)
      : window_(window), services_(services) {}
  bool RunModeSelectDialog(ModeSelectValues& values) override;
  bool RunSettingsDialog(SettingsValues& values) override;
  bool RunFontDialog(FontDescription& font) override;

 private:
  QtWindowServices& window_;
  DialogServices& services_;
};

}  // namespace ledboard
