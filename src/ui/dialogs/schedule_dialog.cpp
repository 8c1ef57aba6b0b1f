/*
 * Edits a copy of the schedule entries in a grid of rows. RunModal writes entries_ into the
 * controls, and OK goes through accept to ReadControls, which checks everything and closes the
 * dialog only if all of it holds. A caller sets the entries first and takes them back only after
 * an accepted run, because a refused or cancelled one may already have changed some hours and
 * minutes. A timer runs beside this and renews the caption.
 */
#include "dialogs/schedule_dialog.h"

#include <QLabel>
#include <QTimerEvent>

#include "dialogs/application_name.h"
#include "dialogs/dialog_font.h"
#include "dialogs/dialog_services.h"
#include "dialogs/number_rule.h"
#include "schedule/number_list.h"

namespace ledboard {
namespace {

QLineEdit* MakeEdit(QWidget* parent, const QRect& geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(geometry);
  return edit;
}

void MakeLabel(QWidget* parent, const QString& text, const QRect& geometry) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
}

}  // namespace

ScheduleDialog::ScheduleDialog(DialogServices& services, QWidget* owner)
    : QDialog(owner), services_(services) {
  setWindowTitle("タイムスケジュール");
  DialogUnits du(font());
  setFixedSize(du.Size(239, 289));
  ok_ = new QPushButton("OK", this);
  ok_->setGeometry(du.Rect(112, 264, 50, 14));
  ok_->setDefault(true);
  cancel_ = new QPushButton("ｷｬﾝｾﾙ", this);
  cancel_->setGeometry(du.Rect(169, 264, 50, 14));
  MakeLabel(this, "時　刻", du.Rect(37, 9, 20, 8));
  MakeLabel(this, "コメント", du.Rect(117, 10, 22, 8));
  MakeLabel(this, "スプリット", du.Rect(184, 9, 32, 8));
  allClear_ = new QPushButton("オールクリア", this);
  allClear_->setGeometry(du.Rect(17, 265, 59, 14));
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    // Rows lie 24 units apart: the first at 23, the tenth at 239, whose edits end at 252, above
    // the buttons at 264.
    const int y = 23 + 24 * static_cast<int>(r);
    RowControls& row = rows_[r];
    row.hour = MakeEdit(this, du.Rect(10, y, 26, 13));
    row.hourSpin = new UpDownControl(row.hour, this);
    MakeLabel(this, "時", du.Rect(42, y + 2, 8, 13));
    row.minute = MakeEdit(this, du.Rect(54, y, 26, 13));
    row.minuteSpin = new UpDownControl(row.minute, this);
    MakeLabel(this, "分", du.Rect(86, y + 2, 8, 13));
    row.comment = MakeEdit(this, du.Rect(99, y, 59, 13));
    row.split = MakeEdit(this, du.Rect(170, y, 59, 13));
  }
  // Tab goes from the buttons through hour and minute of every row, and only then through comment
  // and split of every row. Each call links the next widget to the previous one, so the order of
  // the calls is the tab order.
  QWidget* previous = ok_;
  auto chain = [&](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  chain(cancel_);
  for (const RowControls& row : rows_) {
    chain(row.hour);
    chain(row.minute);
  }
  for (const RowControls& row : rows_) {
    chain(row.comment);
    chain(row.split);
  }
  chain(allClear_);
  connect(ok_, &QPushButton::clicked, this, &ScheduleDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(allClear_, &QPushButton::clicked, this, &ScheduleDialog::OnAllClear);

  for (const RowControls& row : rows_) {
    row.hourSpin->SetRange(0, 23);
    row.hourSpin->SetWrap(true);
    row.hourSpin->SetPos(0);
    row.minuteSpin->SetRange(0, 59);
    row.minuteSpin->SetWrap(true);
    row.minuteSpin->SetPos(0);
  }
  FitTexts(this);
  // This caption stands until the timer first fires, a second after construction.
  setWindowTitle("時刻          ");
  startTimer(1000);
}

int ScheduleDialog::RunModal() {
  // The controls are filled at each run, so text left from an earlier run is replaced by what
  // entries_ holds.
  WriteControls();
  ok_->setFocus();
  return exec();
}

void ScheduleDialog::WriteControls() {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    rows_[r].hour->setText(QString::number(entries_[r].hour));
    rows_[r].minute->setText(QString::number(entries_[r].minute));
    rows_[r].split->setText(QString::fromStdString(entries_[r].split));
    rows_[r].comment->setText(QString::fromStdString(entries_[r].comment));
  }
}

bool ScheduleDialog::ReadControls() {
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    // ReadDialogNumber has already shown the message and moved the focus when it fails. Numbers go
    // straight into entries_, so rows above a refused one keep their new values.
    if (!ReadDialogNumber(services_, this, rows_[r].hour, 0, 23, entries_[r].hour)) return false;
    if (!ReadDialogNumber(services_, this, rows_[r].minute, 0, 59, entries_[r].minute)) {
      return false;
    }
  }
  // Each part of a list must be a message number; the text is kept as typed.
  for (const RowControls& row : rows_) {
    for (QLineEdit* list : {row.comment, row.split}) {
      const NumberListReading reading = ReadNumberList(list->text().toStdString());
      // A part that is no message number is reported before one past the tenth, and only the first
      // of its kind is named. Checking stops at the first bad list, so the user sees one message
      // at a time.
      if (reading.others.empty() && reading.beyondTen.empty()) continue;
      // The part named as the user typed it; a number past the tenth is refused as junk is, not
      // dropped without a word.
      const QString text =
          !reading.others.empty()
              ? QString(
                    "「%1」はメッセージの番号ではありません。1 から 10 までの番号を"
                    "「,」で区切って入力してください。")
                    .arg(QString::fromStdString(reading.others.front()))
              : QString(
                    "「%1」は11個目の番号です。1 から 10 までの番号を「,」で区切って"
                    "10個まで入力してください。")
                    .arg(QString::fromStdString(reading.beyondTen.front()));
      services_.Message(this, text, ApplicationName(), MessageIcon::kWarning, MessageButtons::kOk);
      list->setFocus();
      list->selectAll();
      return false;
    }
  }
  // The texts are stored in a loop of their own, after every list has passed, so a bad list in the
  // last row leaves all stored lists as they were.
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    entries_[r].split = rows_[r].split->text().toStdString();
    entries_[r].comment = rows_[r].comment->text().toStdString();
  }
  return true;
}

void ScheduleDialog::accept() {
  // A failed reading skips the base call, which keeps the dialog open with the bad edit selected.
  if (ReadControls()) QDialog::accept();
}

void ScheduleDialog::OnAllClear() {
  if (services_.Message(this, "クリアしますか？", "確認", MessageIcon::kQuestion,
                        MessageButtons::kYesNo) != MessageAnswer::kYes) {
    return;
  }
  // Only the dialog's copy is reset; the caller's entries change when the user goes on to press
  // OK. The controls must be rewritten, as OK would otherwise read the old texts back.
  entries_ = {};
  WriteControls();
}

void ScheduleDialog::ShowTimeInCaption() {
  const LocalTime now = services_.CurrentTime();
  // The width of 2 pads with a space, not a zero, so 9:05:03 reads " 9時 5分 3秒" and the caption
  // keeps its length.
  setWindowTitle(
      QString("時刻　%1時%2分%3秒").arg(now.hour, 2).arg(now.minute, 2).arg(now.second, 2));
}

void ScheduleDialog::timerEvent(QTimerEvent* event) {
  ShowTimeInCaption();
  QDialog::timerEvent(event);
}

}  // namespace ledboard
