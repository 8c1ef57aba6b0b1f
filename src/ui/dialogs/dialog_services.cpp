/*
 * Opens the message boxes and dialogs that other parts of the program ask for and waits for each
 * to close. The choosing methods work on a copy inside the dialog and write back to the caller's
 * value only on OK, so a cancelled dialog changes nothing. Message files go to the desktop's own
 * application instead.
 */
#include "dialogs/dialog_services.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "dialogs/color_choice_dialog.h"
#include "dialogs/font_choice_dialog.h"
#include "dialogs/schedule_dialog.h"
#include "platform/files.h"

namespace ledboard {

MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MessageIcon icon, MessageButtons buttons) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(text);
  box.setIcon(icon == MessageIcon::kWarning    ? QMessageBox::Warning
              : icon == MessageIcon::kQuestion ? QMessageBox::Question
                                               : QMessageBox::NoIcon);
  if (buttons == MessageButtons::kYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter answers yes.
    box.setDefaultButton(QMessageBox::Yes);
    // Only the captions change; the buttons remain the standard Yes and No that the result is
    // compared with.
    box.button(QMessageBox::Yes)->setText("はい");
    box.button(QMessageBox::No)->setText("いいえ");
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // The pointer stays usable in the box while the board hides it.
  box.setCursor(Qt::ArrowCursor);
  int result = box.exec();
  // A box with a single button has one answer, however it was closed.
  if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
  // Whatever is not Yes counts as no, so closing the box with Escape declines.
  return result == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

MessageAnswer QtDialogServices::Message(QWidget* owner, const QString& text, const QString& caption,
                                        MessageIcon icon, MessageButtons buttons) {
  return ShowMessageBox(owner, text, caption, icon, buttons);
}

bool QtDialogServices::ChooseColor(QWidget* owner, int& selection) {
  ColorChoiceDialog dialog(owner);
  // The dialog opens with the present colour checked, or with none for -1.
  dialog.selection = selection;
  if (dialog.DoModal() != QDialog::Accepted) return false;
  selection = dialog.selection;
  return true;
}

bool QtDialogServices::ChooseFont(QWidget* owner, LogFont& font) {
  return ChooseFontFor(*this, owner, font);
}

bool QtDialogServices::EditSchedule(QWidget* owner, ScheduleValues& values) {
  // The dialog receives this object too, so that it can open boxes of its own through the same
  // services.
  ScheduleDialog dialog(*this, owner);
  dialog.SetValues(values);
  if (dialog.DoModal() != QDialog::Accepted) return false;
  values = dialog.Values();
  return true;
}

void QtDialogServices::OpenInEditor(const std::string& fileName) {
  // The desktop's default application for the file, started without a shell.
  const std::string path = files_.EnsureExists(fileName);
  // fromLocalFile keeps characters such as # and % as parts of the file name, where a plain URL
  // would read them as syntax.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace ledboard
