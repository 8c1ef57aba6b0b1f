/*
 * Stands in for the services that dialogs call, so their code can be tested without opening real
 * windows. A test sets callbacks and queued answers beforehand, and reads the recorded calls
 * afterwards. With nothing set, choosers act as cancelled and questions are answered with no.
 */
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_services.h"

namespace ledboard::testing {

struct DialogMessage {
  QString text;
  QString caption;
  MessageIcon icon;
  QWidget* focusAfter = nullptr;  // filled in by the caller when it cares
};

// Scripted answers for what the dialogs open; records every message.
class FakeDialogServices : public DialogServices {
 public:
  MessageAnswer Message(QWidget*, const QString& text, const QString& caption, MessageIcon icon,
                        MessageButtons buttons) override {
    messages.push_back({text, caption, icon});
    // A box with only an OK button takes nothing from the queue, so answers holds entries just for
    // real questions.
    if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
    if (answers.empty()) return MessageAnswer::kNo;
    MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  bool ChooseColor(QWidget*, int& selection) override {
    // Recorded before the callback can change selection, so this is the colour the caller offered.
    colorPresets.push_back(selection);
    return color ? color(selection) : false;
  }
  bool ChooseFont(QWidget*, FontDescription& f) override { return font ? font(f) : false; }
  bool EditSchedule(QWidget*, ScheduleEntries& values) override {
    ++scheduleDialogs;
    return schedule ? schedule(values) : false;
  }
  void OpenInEditor(QWidget*, const std::string& fileName) override { opened.push_back(fileName); }
  LocalTime CurrentTime() override { return now; }

  std::vector<DialogMessage> messages;
  std::deque<MessageAnswer> answers;
  std::vector<int> colorPresets;
  std::function<bool(int&)> color;
  std::function<bool(FontDescription&)> font;
  std::function<bool(ScheduleEntries&)> schedule;
  int scheduleDialogs = 0;
  std::vector<std::string> opened;
  LocalTime now;
};

}  // namespace ledboard::testing
