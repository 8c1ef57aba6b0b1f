#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// What the board's window offers to the board. Unless a call says otherwise it may come from
// any thread: an implementation runs widget work on the GUI thread, and a call that answers
// (a message box) lets its caller wait for it.
class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Modal message box owned by the board (or the dialog in front); returns the button pressed.
  // Texts are UTF-8.
  virtual MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                                    MessageIcon icon, MessageButtons buttons) = 0;
  // The pointer visibility counter: show adds 1, hide takes 1 away; hidden while below 0.
  // The counter lives on the GUI thread; a call from elsewhere waits until it has changed, so
  // changes from several threads keep their order.
  virtual void ShowPointer(bool show) = 0;
  // Queues a repaint of the window; the paint reads the board's state as it finds it.
  virtual void RequestRepaint() = 0;
  // Queues a repaint with the background filled first (the background colour changed).
  virtual void RequestErase() = 0;
  // The one-second ticks of schedule mode and of the clock; starting a running one restarts it.
  virtual void StartScheduleTimer() = 0;
  virtual void StopScheduleTimer() = 0;
  virtual void StartClockTimer() = 0;
  virtual void StopClockTimer() = 0;
  // Queues a close request to the window, which then asks the exit question.
  virtual void RequestClose() = 0;
  // Ends the window's event loop; the program then shuts down.
  virtual void Quit() = 0;
  // The desktop's window colour, which the see-through (white) pixels of the dots show.
  virtual Rgb WindowColor() = 0;
  // GUI thread: blocks until done() holds, while still serving the message boxes and dialogs
  // that workers ask for, so that waiting for a worker never deadlocks with its box. done() is
  // looked at again whenever WakeWaiters() is called (from any thread).
  virtual void WaitUntil(const std::function<bool()>& done) = 0;
  virtual void WakeWaiters() = 0;
  // GUI thread: whether a box or dialog waits for an answer.
  virtual bool ModalOpen() const = 0;
  // GUI thread: switches the board's screen off or on (its power, not the picture); why not,
  // when this display cannot be switched.
  virtual std::optional<std::string> SwitchDisplay(bool on) = 0;
};

}  // namespace ledboard
