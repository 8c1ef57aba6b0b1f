#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ledboard {

enum class MessageIcon { kNone, kWarning, kQuestion };
enum class MessageButtons { kOk, kYesNo };
enum class MessageAnswer { kOk, kYes, kNo };

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What the board's window offers to the board's logic. Every call may come from any thread:
// an implementation runs widget work on the GUI thread and lets the caller wait for it.
class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Modal message box owned by the board (or the dialog in front); returns the button pressed.
  // Texts are UTF-8.
  virtual MessageAnswer MessageBox(const std::string& text, const std::string& caption,
                                   MessageIcon icon, MessageButtons buttons) = 0;
  // The pointer visibility counter: +1 for show, -1 for hide; hidden while below 0.
  virtual void ShowCursor(bool show) = 0;
  // Queues a repaint of the whole window; with erase the background is filled first.
  virtual void InvalidateWindow(bool erase) = 0;
  // Window timers by id; a running timer with the same id is restarted.
  virtual void SetTimer(int id, uint32_t periodMs) = 0;
  virtual void KillTimer(int id) = 0;
  // Queues a close request (the exit question) to the board window.
  virtual void PostClose() = 0;
  // Ends the board's modal run (the program then shuts down).
  virtual void EndModalRun() = 0;
  // The desktop's window colour, which masked (white) dot pixels are drawn in.
  virtual Rgb SystemWindowColor() = 0;
  // Blocks the GUI thread until done() is true, while still serving the message boxes and dialogs
  // that workers ask for, so that waiting for a worker never deadlocks with its box.
  virtual void WaitUntil(const std::function<bool()>& done) = 0;
};

}  // namespace ledboard
