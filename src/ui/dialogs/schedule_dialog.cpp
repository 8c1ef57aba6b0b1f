#include "dialogs/schedule_dialog.h"

#include <QLabel>
#include <QTimerEvent>

#include "dialogs/dialog_font.h"
#include "dialogs/dialog_services.h"
#include "dialogs/number_rule.h"
#include "schedule/number_list.h"
#include "window/application_name.h"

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
  for (int r = 1; r <= 10; ++r) {
    const int y = 23 + 24 * (r - 1);
    hour_[r] = MakeEdit(this, du.Rect(10, y, 26, 13));
    hourSpin_[r] = new UpDownControl(hour_[r], this);
    MakeLabel(this, "時", du.Rect(42, y + 2, 8, 13));
    minute_[r] = MakeEdit(this, du.Rect(54, y, 26, 13));
    minuteSpin_[r] = new UpDownControl(minute_[r], this);
    MakeLabel(this, "分", du.Rect(86, y + 2, 8, 13));
    comment_[r] = MakeEdit(this, du.Rect(99, y, 59, 13));
    split_[r] = MakeEdit(this, du.Rect(170, y, 59, 13));
  }
  QWidget* previous = ok_;
  auto chain = [&](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  chain(cancel_);
  for (int r = 1; r <= 10; ++r) {
    chain(hour_[r]);
    chain(minute_[r]);
  }
  for (int r = 1; r <= 10; ++r) {
    chain(comment_[r]);
    chain(split_[r]);
  }
  chain(allClear_);
  connect(ok_, &QPushButton::clicked, this, &ScheduleDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(allClear_, &QPushButton::clicked, this, &ScheduleDialog::OnAllClear);

  for (int r = 1; r <= 10; ++r) {
    hourSpin_[r]->SetRange(0, 23);
    hourSpin_[r]->SetWrap(true);
    hourSpin_[r]->SetPos(0);
    minuteSpin_[r]->SetRange(0, 59);
    minuteSpin_[r]->SetWrap(true);
    minuteSpin_[r]->SetPos(0);
  }
  FitTexts(this);
  setWindowTitle("時刻          ");
  startTimer(1000);
}

void ScheduleDialog::SetValues(const ScheduleValues& v) {
  for (int i = 0; i <= 10; ++i) {
    scheduleHour[i] = v.scheduleHour[i];
    scheduleMin[i] = v.scheduleMin[i];
    scheduleSplit[i] = v.scheduleSplit[i];
    scheduleComment[i] = v.scheduleComment[i];
  }
}

ScheduleValues ScheduleDialog::Values() const {
  ScheduleValues v;
  for (int i = 0; i <= 10; ++i) {
    v.scheduleHour[i] = scheduleHour[i];
    v.scheduleMin[i] = scheduleMin[i];
    v.scheduleSplit[i] = scheduleSplit[i];
    v.scheduleComment[i] = scheduleComment[i];
  }
  return v;
}

int ScheduleDialog::RunModal() {
  WriteControls();
  ok_->setFocus();
  return exec();
}

void ScheduleDialog::WriteControls() {
  for (int r = 1; r <= 10; ++r) {
    hour_[r]->setText(QString::number(scheduleHour[r]));
    minute_[r]->setText(QString::number(scheduleMin[r]));
  }
  for (int r = 1; r <= 10; ++r) {
    split_[r]->setText(QString::fromStdString(scheduleSplit[r]));
    comment_[r]->setText(QString::fromStdString(scheduleComment[r]));
  }
}

bool ScheduleDialog::ReadControls() {
  for (int r = 1; r <= 10; ++r) {
    if (!ReadDialogNumber(services_, this, hour_[r], 0, 23, scheduleHour[r])) return false;
    if (!ReadDialogNumber(services_, this, minute_[r], 0, 59, scheduleMin[r])) return false;
  }
  // Each part of a list must be a message number; the text is kept as typed.
  for (int r = 1; r <= 10; ++r) {
    for (QLineEdit* list : {comment_[r], split_[r]}) {
      const NumberListReading reading = ReadNumberList(list->text().toStdString());
      if (reading.others.empty()) continue;
      services_.Message(this,
                        QString("「%1」はメッセージの番号ではありません。1 から 10 までの番号を"
                                "「,」で区切って入力してください。")
                            .arg(QString::fromStdString(reading.others.front())),
                        ApplicationName(), MessageIcon::kWarning, MessageButtons::kOk);
      list->setFocus();
      list->selectAll();
      return false;
    }
  }
  for (int r = 1; r <= 10; ++r) {
    scheduleSplit[r] = split_[r]->text().toStdString();
    scheduleComment[r] = comment_[r]->text().toStdString();
  }
  return true;
}

void ScheduleDialog::accept() {
  if (ReadControls()) QDialog::accept();
}

void ScheduleDialog::OnAllClear() {
  if (services_.Message(this, "クリアしますか？", "確認", MessageIcon::kQuestion,
                        MessageButtons::kYesNo) != MessageAnswer::kYes) {
    return;
  }
  for (int i = 0; i <= 10; ++i) {
    scheduleHour[i] = 0;
    scheduleMin[i] = 0;
    scheduleSplit[i].clear();
    scheduleComment[i].clear();
  }
  WriteControls();
}

void ScheduleDialog::OnTimer() {
  const LocalTime now = services_.CurrentTime();
  setWindowTitle(
      QString("時刻　%1時%2分%3秒").arg(now.hour, 2).arg(now.minute, 2).arg(now.second, 2));
}

void ScheduleDialog::timerEvent(QTimerEvent* event) {
  OnTimer();
  QDialog::timerEvent(event);
}

}  // namespace ledboard
