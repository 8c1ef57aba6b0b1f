#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "dialogs/schedule_values.h"
#include "dialogs/up_down_control.h"

namespace ledboard {

class DialogServices;

// The ten schedule entries: hour and minute with spin controls, and the two number lists.
// The caption shows the time of day, renewed every second.
class ScheduleDialog : public QDialog {
 public:
  explicit ScheduleDialog(DialogServices& services, QWidget* owner = nullptr);

  int scheduleHour[11] = {};
  int scheduleMin[11] = {};
  std::string scheduleSplit[11];
  std::string scheduleComment[11];

  void SetValues(const ScheduleValues& values);
  ScheduleValues Values() const;

  // Writes the members into the controls, runs the dialog; OK reads them back.
  int RunModal();
  // The exchange from the controls into the members; false (with a message) on a bad number.
  bool ReadControls();
  void WriteControls();
  void OnAllClear();
  void OnTimer();

  QLineEdit* hourEdit(int row) const { return hour_[row]; }
  QLineEdit* minuteEdit(int row) const { return minute_[row]; }
  QLineEdit* commentEdit(int row) const { return comment_[row]; }
  QLineEdit* splitEdit(int row) const { return split_[row]; }
  UpDownControl* hourSpin(int row) const { return hourSpin_[row]; }
  UpDownControl* minuteSpin(int row) const { return minuteSpin_[row]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* allClearButton() const { return allClear_; }

 protected:
  void accept() override;
  void timerEvent(QTimerEvent* event) override;

 private:
  DialogServices& services_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* allClear_;
  QLineEdit* hour_[11] = {};
  QLineEdit* minute_[11] = {};
  QLineEdit* comment_[11] = {};
  QLineEdit* split_[11] = {};
  UpDownControl* hourSpin_[11] = {};
  UpDownControl* minuteSpin_[11] = {};
};

}  // namespace ledboard
