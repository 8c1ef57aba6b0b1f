#pragma once

#include <QButtonGroup>

namespace ledboard {

// Tab enters a group of radio buttons on its checked button, as it does in the dialogs people
// know, not on the first one: only that one takes the focus from Tab, the arrow keys move
// among them all. With none checked, the first one does.
void TabToTheCheckedButton(QButtonGroup& group);

}  // namespace ledboard
