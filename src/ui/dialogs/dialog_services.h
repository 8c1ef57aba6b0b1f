#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "model/font_description.h"
#include "model/settings.h"
#include "platform/clock.h"
#include "platform/window_services.h"

namespace ledboard {

class Files;

// What the dialogs open in front of themselves: message boxes, the colour, font and schedule
// dialogs, and the text editor. Tests script these answers.
class DialogServices {
 public:
  virtual ~DialogServices() = default;
  virtual MessageAnswer Message(QWidget* owner, const QString& text, const QString& caption,
                                MessageIcon icon, MessageButtons buttons) = 0;
  // Each returns true on OK, with the value changed only then.
  virtual bool ChooseColor(QWidget* owner, int& selection) = 0;
  virtual bool ChooseFont(QWidget* owner, FontDescription& font) = 0;
  virtual bool EditSchedule(QWidget* owner, ScheduleEntries& entries) = 0;
  // Opens a message file of the board's folder in the desktop's application for it, detached;
  // a file that does not exist yet is created empty first. What goes wrong (the file cannot be
  // created or is a link out of the folder, no application can be started) is said in a box.
  virtual void OpenInEditor(QWidget* owner, const std::string& fileName) = 0;
  // The local time the schedule dialog shows in its caption.
  virtual LocalTime CurrentTime() = 0;
  // Puts a dialog that opens over the board at the middle of the board's panel.
  virtual void CentreOnPanel(QWidget* dialog) { (void)dialog; }
};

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
