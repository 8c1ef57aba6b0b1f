#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/up_down_control.h"
#include "platform/modal_dialogs.h"

namespace ledboard {

class DialogServices;

// The settings dialog's buttons, for finding one by its job.
enum class SettingsButton {
  kOk,
  kCancel,
  kStandardLitColor,
  kStandardUnlitColor,
  kStandardBackColor,
  kSplitFont,
  kStandardFont,
  kSchedule,
  kUpperLitColor,
  kUpperUnlitColor,
  kSplitBackColor,
  kLowerLitColor,
  kLowerUnlitColor,
  kEditComment,
  kEditHeadline,
  kEditCommentSplit,
};

// Every setting that can change while the board runs, on working copies: nothing reaches the
// board unless the caller takes the values back after OK.
class SettingsDialog : public QDialog {
 public:
  explicit SettingsDialog(DialogServices& services, QWidget* owner = nullptr);

  void SetValues(const SettingsValues& values) { values_ = values; }
  const SettingsValues& Values() const { return values_; }

  // Shows the values, hides the control the mode does not use, runs the dialog.
  int RunModal();
  // All of RunModal but the run.
  void PrepareControls();
  // Reads the controls into the values in their order; false (with a message) on a bad number.
  bool Exchange();
  void WriteControls();

  QLineEdit* commentSpeedEdit() const { return commentSpeed_; }
  QLineEdit* splitSpeedEdit() const { return splitSpeed_; }
  QLineEdit* commentFileEdit() const { return commentFile_; }
  QLineEdit* headlineFileEdit() const { return headlineFile_; }
  QLineEdit* commentSplitFileEdit() const { return commentSplitFile_; }
  QCheckBox* startupCheck() const { return startupCheck_; }
  QCheckBox* announceCheck() const { return announceCheck_; }
  QCheckBox* clockCheck() const { return clockCheck_; }
  QPushButton* scheduleButton() const { return scheduleButton_; }
  QPushButton* okButton() const { return ok_; }
  // The buttons by their job (colour, font, edit and schedule buttons).
  QPushButton* buttonById(SettingsButton id) const;

 protected:
  void accept() override;

 private:
  QPushButton* AddButton(SettingsButton id, const QString& text, const QRect& geometry);
  void ChooseColor(int& member);
  void EditFile(const char* pattern, const QLineEdit* numberEdit);
  void EditSchedule();

  DialogServices& services_;
  SettingsValues values_;
  QPushButton* ok_;
  QLineEdit* commentSpeed_;
  QLineEdit* splitSpeed_;
  QLineEdit* commentFile_;
  QLineEdit* headlineFile_;
  QLineEdit* commentSplitFile_;
  UpDownControl* spins_[3];
  QCheckBox* startupCheck_;
  QCheckBox* announceCheck_;
  QCheckBox* clockCheck_;
  QPushButton* scheduleButton_;
  std::vector<std::pair<SettingsButton, QPushButton*>> buttons_;
};

}  // namespace ledboard
