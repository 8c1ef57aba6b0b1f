/*
 * Keeps one button of a group reachable by Tab and leaves the others to clicks, choosing anew at
 * each toggle.
 */
#include "dialogs/radio_group_focus.h"

#include <QAbstractButton>

namespace ledboard {
namespace {

void SetTabStop(QButtonGroup& group) {
  const QList<QAbstractButton*> buttons = group.buttons();
  QAbstractButton* stop = group.checkedButton();
  if (stop == nullptr && !buttons.isEmpty()) stop = buttons.front();
  for (QAbstractButton* button : buttons) {
    button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

}  // namespace

void TabToTheCheckedButton(QButtonGroup& group) {
  SetTabStop(group);
  // The group is sender and context at once, so the connection ends with it and the captured
  // reference stays valid.
  QObject::connect(&group, &QButtonGroup::buttonToggled, &group,
                   [&group](QAbstractButton*, bool) { SetTabStop(group); });
}

}  // namespace ledboard
