/*
 * Lets the user pick one of eight colours from a column of radio buttons. Each button's group id
 * is its colour number, so the selection passes in and out without a table.
 */
#include "dialogs/color_choice_dialog.h"

#include <QPushButton>

#include "dialogs/dialog_font.h"
#include "dialogs/radio_group_focus.h"

namespace ledboard {

ColorChoiceDialog::ColorChoiceDialog(QWidget* owner) : QDialog(owner) {
  setWindowTitle("カラー選択");
  DialogUnits du(font());
  setFixedSize(du.Size(46, 179));
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(du.Rect(5, 5, 35, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton("ｷｬﾝｾﾙ", this);
  cancel->setGeometry(du.Rect(5, 22, 35, 14));
  static const char* const kNames[8] = {"黒色", "青色", "赤色", "紫色",
                                        "緑色", "水色", "黄色", "白色"};
  for (int i = 0; i < 8; ++i) {
    buttons_[i] = new QRadioButton(kNames[i], this);
    buttons_[i]->setGeometry(du.Rect(8, 45 + 16 * i, 28, 15));
    group_.addButton(buttons_[i], i);
  }
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Comes after all the buttons are made, since it measures the dialog's children.
  FitTexts(this);
  TabToTheCheckedButton(group_);
}

int ColorChoiceDialog::RunModal() {
  // An exclusive group keeps one button checked once there is one, so it is loosened here to let a
  // selection of -1 clear them all.
  group_.setExclusive(false);
  for (int i = 0; i < 8; ++i) buttons_[i]->setChecked(i == selection);
  group_.setExclusive(true);
  int result = exec();
  if (result == QDialog::Accepted) selection = group_.checkedId();
  return result;
}

}  // namespace ledboard
