/*
 * Runs each dialog inside a RunOnGui call and hands back whether it was accepted. When the window
 * is already ending no dialog opens, and the result is the same false as for a cancel.
 */
#include "qt/qt_modal_dialogs.h"

#include "dialogs/dialog_services.h"
#include "dialogs/mode_select_dialog.h"
#include "dialogs/settings_dialog.h"
#include "qt/full_screen_yield.h"
#include "qt/qt_window_services.h"

namespace ledboard {

bool QtModalDialogs::RunModeSelectDialog(ModeSelectValues& values) {
  bool ok = false;
  window_.RunOnGui([&] {
    if (window_.Ending()) return;
    // Declared before the dialog and so destroyed after it: the board takes full screen back only
    // when the dialog is gone.
    const FullScreenYield yield(window_.BoardWindow());
    ModeSelectDialog dialog(values, window_.DialogOwner());
    services_.CentreOnPanel(&dialog);
    ok = dialog.RunModal() == QDialog::Accepted;
    if (ok) values = dialog.Values();
  });
  return ok;
}

bool QtModalDialogs::RunSettingsDialog(SettingsValues& values) {
  bool ok = false;
  window_.RunOnGui([&] {
    if (window_.Ending()) return;
    const FullScreenYield yield(window_.BoardWindow());
    SettingsDialog dialog(services_, window_.DialogOwner());
    services_.CentreOnPanel(&dialog);
    dialog.SetValues(values);
    ok = dialog.RunModal() == QDialog::Accepted;
    // The caller's values change on OK alone; the dialog edits its own copy until then.
    if (ok) values = dialog.Values();
  });
  return ok;
}

bool QtModalDialogs::RunFontDialog(FontDescription& font) {
  bool ok = false;
  window_.RunOnGui([&] {
    if (!window_.Ending()) ok = services_.ChooseFont(window_.DialogOwner(), font);
  });
  return ok;
}

}  // namespace ledboard
