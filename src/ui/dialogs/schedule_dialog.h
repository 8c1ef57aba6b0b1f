#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "dialogs/up_down_control.h"
#include "model/settings.h"

namespace ledboard {

class DialogServices;

// The ten schedule entries: hour and minute with spin controls, and the two number lists.
// The caption shows the time of day, renewed every second.
class ScheduleDialog : public QDialog {
 public:
  explicit ScheduleDialog(DialogServices& services, QWidget* owner = nullptr);

  void SetEntries(const ScheduleEntries& entries) { entries_ = entries; }
  const ScheduleEntries& Entries() const { return entries_; }

  // Writes the entries into the controls, runs the dialog; OK reads them back.
  int RunModal();
  // The exchange from the controls into the entries; false (with a message) on a bad number.
  bool ReadControls();
  void WriteControls();
  void OnAllClear();
  // The caption: the time of now, as each second of the dialog's timer shows it.
  void ShowTimeInCaption();

  // The controls of row 1 to 10.
  QLineEdit* hourEdit(int row) const { return rows_[row - 1].hour; }
  QLineEdit* minuteEdit(int row) const { return rows_[row - 1].minute; }
  QLineEdit* commentEdit(int row) const { return rows_[row - 1].comment; }
  QLineEdit* splitEdit(int row) const { return rows_[row - 1].split; }
  UpDownControl* hourSpin(int row) const { return rows_[row - 1].hourSpin; }
  UpDownControl* minuteSpin(int row) const { return rows_[row - 1].minuteSpin; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* allClearButton() const { return allClear_; }

 protected:
  void accept() override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct RowControls {
    QLineEdit* hour = nullptr;
    QLineEdit* minute = nullptr;
    QLineEdit* comment = nullptr;
    QLineEdit* split = nullptr;
    UpDownControl* hourSpin = nullptr;
    UpDownControl* minuteSpin = nullptr;
  };

  DialogServices& services_;
  ScheduleEntries entries_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* allClear_;
  std::array<RowControls, kScheduleEntryCount> rows_;
};

}  // namespace ledboard
