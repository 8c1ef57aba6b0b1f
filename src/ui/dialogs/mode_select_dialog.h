#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>

#include "platform/modal_dialogs.h"

namespace ledboard {

// The start-up question: normal or schedule mode, and whether to ask again.
class ModeSelectDialog : public QDialog {
 public:
  explicit ModeSelectDialog(const ModeSelectValues& values, QWidget* owner = nullptr);

  // Shows the values, runs the dialog and on OK reads the controls back.
  int RunModal();
  const ModeSelectValues& Values() const { return values_; }

  QRadioButton* normalButton() const { return normal_; }
  QRadioButton* scheduleButton() const { return schedule_; }
  QCheckBox* showCheck() const { return show_; }

 private:
  ModeSelectValues values_;
  QButtonGroup group_;
  QRadioButton* normal_;
  QRadioButton* schedule_;
  QCheckBox* show_;
};

}  // namespace ledboard
