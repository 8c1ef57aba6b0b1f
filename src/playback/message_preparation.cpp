#include "app/display_dialog.h"
#include "app/settings_reader.h"

namespace ledboard {

void DisplayDialog::LoadStandardMessage(int n) {
  LoadMessageFile(NumberedKey("comment%d.txt", n));
  LayoutStandardText();
}

void DisplayDialog::LoadSplitMessage(int n) {
  LoadMessageFile(NumberedKey("headline%d.txt", n));
  LayoutSplitText();
  // The headline's first 48 columns become the still upper row before the lower row is laid
  // out over them.
  CopyToSplitBuffer();
  LoadMessageFile(NumberedKey("comment_split%d.txt", n));
  LayoutSplitText();
}

void DisplayDialog::ShowStandardColors() {
  SetUpperStripColors(state_.colorStdOff, state_.colorStdOn, state_.colorStdBack);
}

void DisplayDialog::ShowSplitColors() {
  SetLowerStripColors(state_.colorLowerOff, state_.colorLowerOn, state_.colorSplitBack);
  SetUpperStripColors(state_.colorUpperOff, state_.colorUpperOn, state_.colorSplitBack);
}

}  // namespace ledboard
