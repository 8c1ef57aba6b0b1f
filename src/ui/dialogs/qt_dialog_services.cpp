/*
 * Shows the message boxes and dialogs that the board's dialogs ask for, and opens a message file
 * in an outside application. A call that shows a dialog notes the window it came from, waits in a
 * nested event loop for the answer, then hands the keyboard back. The colour and schedule dialogs
 * work on their own copy, and the caller's variable is written after OK alone, so a cancel leaves
 * it unchanged.
 */
#include "dialogs/qt_dialog_services.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

#include "dialogs/application_name.h"
#include "dialogs/color_choice_dialog.h"
#include "dialogs/editor_launch.h"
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
    box.setDefaultButton(QMessageBox::Yes);
    // button() returns null for a button the box does not have yet, so the Japanese texts can be
    // set only after setStandardButtons.
    box.button(QMessageBox::Yes)->setText("はい");
    box.button(QMessageBox::No)->setText("いいえ");
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // The pointer stays usable in the box while the board hides it.
  box.setCursor(Qt::ArrowCursor);
  int result = box.exec();
  if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
  // Whatever is not Yes counts as No, leaving the box with Escape included.
  return result == QMessageBox::Yes ? MessageAnswer::kYes : MessageAnswer::kNo;
}

namespace {

// An X server without a window manager gives the keyboard to nobody when a dialog closes: the
// dialog it was opened from takes it back, so that Tab and Escape work there again.
class KeyboardBack {
 public:
  // Keeps the top-level window, since activation works on windows and the owner may be a widget
  // inside one. Without an owner the destructor does nothing.
  explicit KeyboardBack(QWidget* owner) : owner_(owner != nullptr ? owner->window() : nullptr) {}
  ~KeyboardBack() {
    if (!owner_.isNull() && owner_->isVisible()) owner_->activateWindow();
  }
  KeyboardBack(const KeyboardBack&) = delete;
  KeyboardBack& operator=(const KeyboardBack&) = delete;

 private:
  // Turns null by itself if the window is deleted while the dialog's event loop runs, which the
  // destructor checks before touching it.
  QPointer<QWidget> owner_;
};

}  // namespace

MessageAnswer QtDialogServices::Message(QWidget* owner, const QString& text, const QString& caption,
                                        MessageIcon icon, MessageButtons buttons) {
  const KeyboardBack back(owner);
  return ShowMessageBox(owner, text, caption, icon, buttons);
}

bool QtDialogServices::ChooseColor(QWidget* owner, int& selection) {
  // Declared before the dialog so that it is destroyed after it: the owner is activated once the
  // dialog is gone.
  const KeyboardBack back(owner);
  ColorChoiceDialog dialog(owner);
  dialog.selection = selection;
  if (dialog.RunModal() != QDialog::Accepted) return false;
  selection = dialog.selection;
  return true;
}

bool QtDialogServices::ChooseFont(QWidget* owner, FontDescription& font) {
  const KeyboardBack back(owner);
  return ChooseFontFor(*this, owner, font);
}

bool QtDialogServices::EditSchedule(QWidget* owner, ScheduleEntries& entries) {
  const KeyboardBack back(owner);
  ScheduleDialog dialog(*this, owner);
  dialog.SetEntries(entries);
  if (dialog.RunModal() != QDialog::Accepted) return false;
  entries = dialog.Entries();
  return true;
}

void QtDialogServices::CentreOnPanel(QWidget* dialog) {
  if (!panelCentre_) return;
  // The size must be settled before it is halved. With the panel's middle at (500, 300), a dialog
  // of 200 × 100 goes to (400, 250).
  dialog->adjustSize();
  dialog->move(panelCentre_() - QPoint(dialog->width() / 2, dialog->height() / 2));
}

void QtDialogServices::OpenInEditor(QWidget* owner, const std::string& fileName) {
  const QString name = QString::fromStdString(fileName);
  const std::optional<std::string> path = files_.EnsureExists(fileName);
  if (!path) {
    Message(owner, name + "を作成できません。", ApplicationName(), MessageIcon::kWarning,
            MessageButtons::kOk);
    return;
  }
  const QString noApplication = name + "を開くアプリケーションがありません。";
  // The settings may have closed by the time the application fails: then the board says it.
  const QPointer<QWidget> guard(owner);
  // A null guard alone could mean an owner that has closed or a call made without one. Only the
  // first goes to stderr; the second still gets a message box.
  const bool owned = owner != nullptr;
  const bool started = LaunchEditor(QString::fromStdString(*path), [this, guard, owned,
                                                                    noApplication] {
    if (owned && guard.isNull()) {
      std::fprintf(stderr, "ledboard: %s\n", noApplication.toLocal8Bit().constData());
      return;
    }
    Message(guard, noApplication, ApplicationName(), MessageIcon::kWarning, MessageButtons::kOk);
  });
  if (!started) {
    Message(owner, noApplication, ApplicationName(), MessageIcon::kWarning, MessageButtons::kOk);
  }
}

}  // namespace ledboard
