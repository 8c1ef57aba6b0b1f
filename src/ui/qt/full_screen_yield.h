#pragma once

#include <QPointer>
#include <QWidget>

namespace ledboard {

// While one of the board's dialogs is open under a Wayland compositor (the board a native
// client or an X client of Xwayland), the board leaves full screen for a plain window, and
// takes it back when the dialog closes: sway keeps the keyboard on a full-screen window, so
// that a dialog over it could not be answered from the keyboard, and weston's desktop shell
// keeps a full-screen window above every dialog. The dialog opens once the compositor has moved
// the board (or after half a second). Elsewhere, and when the board is not full screen (a
// dialog opened from a dialog), nothing changes.
//
// Threads: the GUI thread.
class FullScreenYield {
 public:
  explicit FullScreenYield(QWidget* board);
  ~FullScreenYield();
  FullScreenYield(const FullScreenYield&) = delete;
  FullScreenYield& operator=(const FullScreenYield&) = delete;

 private:
  QPointer<QWidget> board_;
};

}  // namespace ledboard
