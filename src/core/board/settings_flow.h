#pragma once

#include "panel/column_buffer.h"
#include "platform/modal_dialogs.h"
#include "platform/settings_store.h"
#include "platform/window_services.h"
#include "render/dot_strips.h"
#include "settings/board_settings.h"
#include "text/board_fonts.h"
#include "text/text_stage.h"

namespace ledboard {

// The settings dialog on working copies of the board's settings; after OK the fonts are made
// anew and stored, each changed setting is stored (all in one write of the file, and a box
// says so when it fails), and a changed colour of what is on show is applied at once (the
// others take effect with the next message).
//
// Threads: the playback worker in normal playback, the GUI thread in clock and schedule mode;
// never two at once, as the dialog is modal.
class SettingsFlow {
 public:
  SettingsFlow(BoardSettings& settings, BoardFonts& fonts, DotStrips& strips, ColumnBuffer& columns,
               TextStage& stage, ModalDialogs& dialogs, WindowServices& window,
               SettingsStore& store)
      : settings_(settings),
        fonts_(fonts),
        strips_(strips),
        columns_(columns),
        stage_(stage),
        dialogs_(dialogs),
        window_(window),
        store_(store) {}

  void Run();

 private:
  void RecolorWhatIsShown(const Settings& old, const Settings& now);

  BoardSettings& settings_;
  BoardFonts& fonts_;
  DotStrips& strips_;
  ColumnBuffer& columns_;
  TextStage& stage_;
  ModalDialogs& dialogs_;
  WindowServices& window_;
  SettingsStore& store_;
};

// Says in a box that the settings file could not be written ("…に設定を保存できません。").
void ReportUnsavedSettings(WindowServices& window, const SettingsStore& store);

}  // namespace ledboard
