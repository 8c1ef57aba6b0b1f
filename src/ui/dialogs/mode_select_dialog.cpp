/*
 * Asks for the mode with two radio buttons and a check box, laid out in dialog units. The
 * constructor only builds the controls; RunModal fills them from values_, runs the dialog and
 * writes values_ back on OK alone, so after a cancel Values() still gives what came in.
 */
#include "dialogs/mode_select_dialog.h"

#include <QPushButton>

#include "dialogs/dialog_font.h"
#include "dialogs/radio_group_focus.h"

namespace ledboard {

ModeSelectDialog::ModeSelectDialog(const ModeSelectValues& values, QWidget* owner)
    : QDialog(owner), values_(values) {
  setWindowTitle("モード選択");
  DialogUnits du(font());
  setFixedSize(du.Size(170, 93));
  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(du.Rect(107, 11, 50, 14));
  ok->setDefault(true);
  auto* cancel = new QPushButton("ｷｬﾝｾﾙ", this);
  cancel->setGeometry(du.Rect(107, 31, 50, 14));
  normal_ = new QRadioButton("通常モード", this);
  normal_->setGeometry(du.Rect(13, 13, 81, 13));
  schedule_ = new QRadioButton("スケジュールモード", this);
  schedule_->setGeometry(du.Rect(13, 33, 81, 13));
  show_ = new QCheckBox("起動時にモード選択ダイアログを表示する。", this);
  show_->setGeometry(du.Rect(13, 71, 147, 11));
  group_.addButton(normal_, 0);
  group_.addButton(schedule_, 1);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(ok, cancel);
  setTabOrder(cancel, normal_);
  setTabOrder(normal_, schedule_);
  setTabOrder(schedule_, show_);
  FitTexts(this);
  TabToTheCheckedButton(group_);
}

int ModeSelectDialog::RunModal() {
  // No radio button is checked for a mode other than 0 and 1.
  group_.setExclusive(false);
  // An exclusive group does not let its checked button be unchecked, so without the switch a
  // second run could keep the earlier choice.
  normal_->setChecked(values_.mode == 0);
  schedule_->setChecked(values_.mode == 1);
  group_.setExclusive(true);
  show_->setChecked(values_.showAtStart != 0);
  int result = exec();
  if (result == QDialog::Accepted) {
    // The ids given to addButton are the mode values themselves; with neither button checked this
    // is -1.
    values_.mode = group_.checkedId();
    values_.showAtStart = show_->isChecked() ? 1 : 0;
  }
  return result;
}

}  // namespace ledboard
