#pragma once

#include <QPoint>
#include <functional>

#include "dialogs/dialog_services.h"
#include "platform/files.h"

namespace ledboard {

// The dialogs' services on the desktop: Qt's message boxes, the board's own colour, font and
// schedule dialogs, and the desktop's application for a message file.
class QtDialogServices : public DialogServices {
 public:
  QtDialogServices(Files& files, Clock& clock) : files_(files), clock_(clock) {}
  MessageAnswer Message(QWidget* owner, const QString& text, const QString& caption,
                        MessageIcon icon, MessageButtons buttons) override;
  bool ChooseColor(QWidget* owner, int& selection) override;
  bool ChooseFont(QWidget* owner, FontDescription& font) override;
  bool EditSchedule(QWidget* owner, ScheduleEntries& entries) override;
  void OpenInEditor(QWidget* owner, const std::string& fileName) override;
  LocalTime CurrentTime() override { return clock_.Now(); }
  void CentreOnPanel(QWidget* dialog) override;
  // Where the panel's middle lies on the screen (the board's window tells).
  void SetPanelCentre(std::function<QPoint()> centre) { panelCentre_ = std::move(centre); }

 private:
  Files& files_;
  Clock& clock_;
  std::function<QPoint()> panelCentre_;
};

// Runs a message box as the board shows them (Japanese Yes and No, Yes the default).
MessageAnswer ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                             MessageIcon icon, MessageButtons buttons);

}  // namespace ledboard
