#pragma once

#include <QString>
#include <QWidget>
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

}  // namespace ledboard
