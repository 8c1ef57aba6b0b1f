#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>

namespace ledboard {

// The start-up question: normal or schedule mode, and whether to ask again.
class ModeSelectDialog : public QDialog {
 public:
  explicit ModeSelectDialog(QWidget* owner = nullptr);

  int mode = 0;         // 0 normal, 1 schedule, -1 none
  int showAtStart = 0;  // ask again at the next start

  // Shows the members, runs the dialog and on OK reads the controls back.
  int RunModal();

  QRadioButton* normalButton() const { return normal_; }
  QRadioButton* scheduleButton() const { return schedule_; }
  QCheckBox* showCheck() const { return show_; }

 private:
  QButtonGroup group_;
  QRadioButton* normal_;
  QRadioButton* schedule_;
  QCheckBox* show_;
};

}  // namespace ledboard
