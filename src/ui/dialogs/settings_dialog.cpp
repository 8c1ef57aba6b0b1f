/*
 * Edits a working copy of the settings in a fixed-size window, and the copy counts only when the
 * run ends as accepted. SetValues fills values_, then RunModal shows it in the controls. The
 * colour, font and schedule buttons work on values_ directly, while check boxes and speeds get
 * there through Exchange. OK closes the dialog only after an Exchange without a bad number; Cancel
 * closes it without one, and values_ may then hold changes the caller has to ignore. SetValues has
 * to come before RunModal, since it does not refresh the controls itself.
 */
#include "dialogs/settings_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <cstdio>
#include <utility>

#include "dialogs/dialog_font.h"
#include "dialogs/dialog_services.h"
#include "dialogs/number_rule.h"

namespace ledboard {

SettingsDialog::SettingsDialog(DialogServices& services, QWidget* owner)
    : QDialog(owner), services_(services) {
  setWindowTitle("設定");
  // Every rectangle below goes through du, which is built from this dialog's font: the numbers are
  // dialog units, not pixels.
  DialogUnits du(font());
  setFixedSize(du.Size(230, 323));
  // Frames first, so that the controls inside them lie above.
  auto* standard = new QGroupBox("標準", this);
  standard->setGeometry(du.Rect(17, 16, 64, 235));
  auto* split = new QGroupBox("スプリット", this);
  split->setGeometry(du.Rect(96, 16, 64, 235));

  commentSpeed_ = new QLineEdit(this);
  commentSpeed_->setGeometry(du.Rect(38, 180, 20, 12));
  splitSpeed_ = new QLineEdit(this);
  splitSpeed_->setGeometry(du.Rect(117, 180, 20, 12));
  ok_ = AddButton(SettingsButton::kOk, "OK", du.Rect(178, 11, 35, 14));
  ok_->setDefault(true);
  QPushButton* cancel = AddButton(SettingsButton::kCancel, "ｷｬﾝｾﾙ", du.Rect(178, 31, 35, 14));
  AddButton(SettingsButton::kStandardLitColor, "点灯色", du.Rect(31, 43, 35, 14));
  AddButton(SettingsButton::kStandardUnlitColor, "消灯色", du.Rect(31, 68, 35, 14));
  AddButton(SettingsButton::kStandardBackColor, "背景色", du.Rect(31, 93, 35, 14));
  AddButton(SettingsButton::kStandardFont, "フォント", du.Rect(31, 144, 35, 14));
  AddButton(SettingsButton::kUpperLitColor, "点灯色", du.Rect(110, 36, 35, 14));
  AddButton(SettingsButton::kUpperUnlitColor, "消灯色", du.Rect(110, 54, 35, 14));
  AddButton(SettingsButton::kLowerLitColor, "点灯色", du.Rect(110, 77, 35, 14));
  AddButton(SettingsButton::kLowerUnlitColor, "消灯色", du.Rect(110, 95, 35, 14));
  AddButton(SettingsButton::kSplitBackColor, "背景色", du.Rect(110, 118, 35, 14));
  AddButton(SettingsButton::kSplitFont, "フォント", du.Rect(110, 144, 35, 14));
  scheduleButton_ =
      AddButton(SettingsButton::kSchedule, "スケジュール設定", du.Rect(88, 268, 59, 14));
  startupCheck_ = new QCheckBox("起動時にモード選択ダイアログを表示する。", this);
  startupCheck_->setGeometry(du.Rect(47, 296, 142, 13));
  announceCheck_ = new QCheckBox("時刻", this);
  announceCheck_->setGeometry(du.Rect(175, 177, 28, 17));
  announceCheck_->setLayoutDirection(Qt::RightToLeft);  // text left of the box
  auto label = [&](const QString& text, const QRect& r) {
    (new QLabel(text, this))->setGeometry(r);
  };
  label("ｽﾋﾟｰﾄﾞ", du.Rect(38, 168, 25, 8));
  label("ｽﾋﾟｰﾄﾞ", du.Rect(117, 168, 25, 8));
  // Two characters stacked in a narrow label.
  for (const auto& [text, y] : {std::pair{"上段", 45}, std::pair{"下段", 87}}) {
    auto* stacked = new QLabel(text, this);
    stacked->setWordWrap(true);
    stacked->setGeometry(du.Rect(99, y, 10, 17));
  }
  QPushButton* editComment =
      AddButton(SettingsButton::kEditComment, "編集", du.Rect(53, 202, 17, 14));
  QPushButton* editHeadline =
      AddButton(SettingsButton::kEditHeadline, "編集", du.Rect(130, 202, 17, 14));
  QPushButton* editCommentSplit =
      AddButton(SettingsButton::kEditCommentSplit, "編集", du.Rect(130, 225, 17, 14));
  commentFile_ = new QLineEdit(this);
  commentFile_->setGeometry(du.Rect(27, 202, 20, 13));
  // The edit needs its full geometry before this line: the UpDownControl constructor reads it,
  // narrows the edit and puts the arrows into the space gained. The same holds for the two pairs
  // below.
  spins_[0] = new UpDownControl(commentFile_, this);
  headlineFile_ = new QLineEdit(this);
  headlineFile_->setGeometry(du.Rect(105, 202, 20, 13));
  spins_[1] = new UpDownControl(headlineFile_, this);
  commentSplitFile_ = new QLineEdit(this);
  commentSplitFile_->setGeometry(du.Rect(105, 225, 20, 13));
  spins_[2] = new UpDownControl(commentSplitFile_, this);
  clockCheck_ = new QCheckBox("時計", this);
  clockCheck_->setGeometry(du.Rect(175, 152, 28, 17));
  clockCheck_->setLayoutDirection(Qt::RightToLeft);

  // Tab order: the order the controls were laid out in.
  QWidget* order[] = {commentSpeed_,
                      splitSpeed_,
                      ok_,
                      cancel,
                      buttonById(SettingsButton::kStandardLitColor),
                      buttonById(SettingsButton::kStandardUnlitColor),
                      buttonById(SettingsButton::kStandardBackColor),
                      buttonById(SettingsButton::kStandardFont),
                      buttonById(SettingsButton::kUpperLitColor),
                      buttonById(SettingsButton::kUpperUnlitColor),
                      buttonById(SettingsButton::kLowerLitColor),
                      buttonById(SettingsButton::kLowerUnlitColor),
                      buttonById(SettingsButton::kSplitBackColor),
                      buttonById(SettingsButton::kSplitFont),
                      scheduleButton_,
                      startupCheck_,
                      announceCheck_,
                      editComment,
                      editHeadline,
                      editCommentSplit,
                      commentFile_,
                      headlineFile_,
                      commentSplitFile_,
                      clockCheck_};
  // setTabOrder puts its second widget right after its first, so the pairs have to run from front
  // to back to form one chain. The up-down controls are left out because they take no focus.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(ok_, &QPushButton::clicked, this, &SettingsDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The lambdas reach into values_ at the click, not at the connect, so they work on what
  // SetValues stored after construction.
  connect(buttonById(SettingsButton::kStandardLitColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorStdOn); });
  connect(buttonById(SettingsButton::kStandardUnlitColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorStdOff); });
  connect(buttonById(SettingsButton::kStandardBackColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorStdBack); });
  connect(buttonById(SettingsButton::kUpperLitColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorUpperOn); });
  connect(buttonById(SettingsButton::kUpperUnlitColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorUpperOff); });
  connect(buttonById(SettingsButton::kLowerLitColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorLowerOn); });
  connect(buttonById(SettingsButton::kLowerUnlitColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorLowerOff); });
  connect(buttonById(SettingsButton::kSplitBackColor), &QPushButton::clicked, this,
          [this] { ChooseColor(values_.settings.colorSplitBack); });
  connect(buttonById(SettingsButton::kSplitFont), &QPushButton::clicked, this,
          [this] { services_.ChooseFont(this, values_.splitFont); });
  connect(buttonById(SettingsButton::kStandardFont), &QPushButton::clicked, this,
          [this] { services_.ChooseFont(this, values_.standardFont); });
  connect(scheduleButton_, &QPushButton::clicked, this, &SettingsDialog::EditSchedule);
  connect(editComment, &QPushButton::clicked, this,
          [this] { EditFile("comment%d.txt", commentFile_); });
  connect(editHeadline, &QPushButton::clicked, this,
          [this] { EditFile("headline%d.txt", headlineFile_); });
  connect(editCommentSplit, &QPushButton::clicked, this,
          [this] { EditFile("comment_split%d.txt", commentSplitFile_); });
  // setChecked does not emit clicked, so WriteControls can fill the boxes without setting off an
  // exchange on half-filled controls. A click by the user also checks the number fields and can
  // bring up a message about one of them.
  for (QCheckBox* check : {startupCheck_, announceCheck_, clockCheck_}) {
    connect(check, &QCheckBox::clicked, this, [this] { Exchange(); });
  }
  FitTexts(this);
}

// The dialog, as parent, owns the button; buttons_ only keeps a pointer for the lookup. An id is
// to be added once, as buttonById stops at the first match.
QPushButton* SettingsDialog::AddButton(SettingsButton id, const QString& text,
                                       const QRect& geometry) {
  auto* button = new QPushButton(text, this);
  button->setGeometry(geometry);
  // Enter presses the button that has the focus; on any other control it presses OK.
  button->setAutoDefault(true);
  buttons_.emplace_back(id, button);
  return button;
}

// Gives nullptr for an id that was not added. The constructor hands the result straight to
// setTabOrder and connect, so a button has to be added before the tab order is built.
QPushButton* SettingsDialog::buttonById(SettingsButton id) const {
  for (const auto& [buttonId, button] : buttons_) {
    if (buttonId == id) return button;
  }
  return nullptr;
}

void SettingsDialog::WriteControls() {
  // Any non-zero value shows as checked, and Exchange writes it back as 1: a stored 5 becomes 1
  // after OK.
  startupCheck_->setChecked(values_.settings.showModeDialog != 0);
  announceCheck_->setChecked(values_.settings.announceTime != 0);
  clockCheck_->setChecked(values_.settings.clockMode != 0);
  // A speed shows as the 16-bit number it is stored as.
  commentSpeed_->setText(QString::number(static_cast<int16_t>(values_.settings.commentSpeed)));
  splitSpeed_->setText(QString::number(static_cast<int16_t>(values_.settings.splitSpeed)));
}

int SettingsDialog::RunModal() {
  PrepareControls();
  return exec();
}

// A control hidden here is not shown again by a later call, so one dialog object serves one
// scheduleMode.
void SettingsDialog::PrepareControls() {
  WriteControls();
  // The hidden control keeps its value and is still read back.
  if (values_.settings.scheduleMode == 0) {
    scheduleButton_->hide();
  } else {
    announceCheck_->hide();
  }
  for (UpDownControl* spin : spins_) {
    // The same 1 to 10 that Exchange and EditFile accept. The file numbers start at 1 on each run,
    // as values_ has no field for them, and this keeps the edits from starting empty.
    spin->SetRange(1, 10);
    spin->SetPos(1);
  }
  // The first edit has the focus with its whole text selected, as after a Tab: typing
  // replaces the number.
  commentSpeed_->setFocus(Qt::TabFocusReason);
  commentSpeed_->selectAll();
}

// Stops at the first bad number, so one pass complains about one field at most. Fields read before
// it are already in values_ by then: with a bad file number the first two check boxes are stored,
// but clockMode and the speeds are not. A caller that takes the values only after an accepted run
// does not see such a mix, because accept needs a full pass.
bool SettingsDialog::Exchange() {
  values_.settings.showModeDialog = startupCheck_->isChecked() ? 1 : 0;
  values_.settings.announceTime = announceCheck_->isChecked() ? 1 : 0;
  // The file numbers are no settings: they are only checked here, and 編集 reads its own.
  for (QLineEdit* file : {commentFile_, headlineFile_, commentSplitFile_}) {
    int number = 0;
    if (!ReadDialogNumber(services_, this, file, 1, 10, number)) return false;
  }
  values_.settings.clockMode = clockCheck_->isChecked() ? 1 : 0;
  // The speeds are 16-bit numbers: a text that does not fit is not a number.
  for (auto [edit, speed] : {std::pair{commentSpeed_, &values_.settings.commentSpeed},
                             std::pair{splitSpeed_, &values_.settings.splitSpeed}}) {
    // Narrowed as in WriteControls, so the starting number equals the one first shown: a stored
    // 65535 gives -1.
    int number = static_cast<int16_t>(*speed);
    const bool ok =
        ReadDialogNumber(services_, this, edit, kMinSpeed, kMaxSpeed, number, INT16_MIN, INT16_MAX);
    *speed = number;
    if (!ok) return false;
  }
  return true;
}

// On a bad number the base class is not called, so the dialog stays open with the user's text
// still in the controls.
void SettingsDialog::accept() {
  if (Exchange()) QDialog::accept();
}

// The chooser works on a copy, and member, a field of values_, changes only when a colour was
// picked.
void SettingsDialog::ChooseColor(int& member) {
  int selection = member;
  if (services_.ChooseColor(this, selection)) member = selection;
}

// The pattern needs exactly one %d, which takes the file number: "comment%d.txt" with 3 in the
// edit opens comment3.txt. The result of Exchange is not used, so a bad speed is reported but does
// not keep a file with a good number from opening.
void SettingsDialog::EditFile(const char* pattern, const QLineEdit* numberEdit) {
  Exchange();
  // Only a file the board reads: a number outside 1 to 10 creates and opens nothing (the
  // exchange has said what is wrong with it).
  const std::optional<long long> number = ParseDialogInteger(numberEdit->text());
  // The empty case is tested before the value is read, and the range is tested as long long, so a
  // huge number is turned away before the cast to int could change it.
  if (!number || *number < 1 || *number > 10) return;
  // The longest name the present patterns give is comment_split10.txt, 19 characters and the
  // closing null.
  char name[64];
  std::snprintf(name, sizeof name, pattern, static_cast<int>(*number));
  services_.OpenInEditor(this, name);
}

void SettingsDialog::EditSchedule() {
  // The entries are edited as one set: a cancelled schedule dialog leaves all of them as they
  // were. Accepted entries still only reach values_, and cancelling this dialog drops them too.
  ScheduleEntries copies = values_.settings.schedule;
  if (services_.EditSchedule(this, copies)) values_.settings.schedule = copies;
}

}  // namespace ledboard
