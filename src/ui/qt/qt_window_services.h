#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/gui_thread_calls.h"
#include "platform/window_services.h"
#include "qt/screen_power.h"

namespace ledboard {

// The board window's services on Qt. Widget work always runs on the GUI thread.
//
// Threads: any thread calls; what a worker asks for reaches the GUI thread as a bare event that
// carries nothing, and the work itself goes through the calls' locked queue or atomics, so
// nothing crosses threads inside Qt's own (unseen by the thread sanitizer) synchronisation.
class QtWindowServices : public WindowServices {
 public:
  // What the window's timers call, on the GUI thread.
  struct TimerHandlers {
    std::function<void()> scheduleTick;
    std::function<void()> clockTick;
  };

  QtWindowServices();
  ~QtWindowServices() override;

  // The window the services act on, and the handlers of its timers (none to detach).
  void Attach(QWidget* board, TimerHandlers handlers);
  // Brings the window's picture up to date and returns the part of the window a repaint
  // request covers (the panel's changed dots); without it the whole window.
  void SetPanelArea(std::function<QRegion()> area) { panelArea_ = std::move(area); }

  MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                            MessageButtons buttons) override;
  void ShowPointer(bool show) override;
  void RequestRepaint() override;
  void RequestErase() override;
  void StartScheduleTimer() override;
  void StopScheduleTimer() override;
  void StartClockTimer() override;
  void StopClockTimer() override;
  void RequestClose() override;
  void Quit() override;
  Rgb WindowColor() override;
  void WaitUntil(const std::function<bool()>& done) override;
  void WakeWaiters() override { calls_.Wake(); }
  bool ModalOpen() const override;
  std::optional<std::string> SwitchDisplay(bool on) override;

  // What a dialog or box opened now belongs to (GUI thread): the modal dialog open, else the
  // board's window. Each is transient for the board, so that every compositor shows it above
  // the full-screen board and gives it the keyboard.
  QWidget* DialogOwner() const;
  // The board's own window (GUI thread).
  QWidget* BoardWindow() const { return board_; }
  // Runs fn on the GUI thread and waits for it.
  void RunOnGui(const std::function<void()>& fn);
  // Quit was called: the board is ending, and no box or dialog opens any more.
  bool Ending() const { return ending_.load(); }
  // The pointer counter (GUI thread).
  int PointerCount() const { return pointerCount_; }

 private:
  class GuiEvents;
  bool OnGuiThread() const;
  void StartTimer(QTimer& timer);
  void StopTimer(QTimer& timer);

  QPointer<QWidget> board_;
  TimerHandlers handlers_;
  GuiThreadCalls calls_;
  std::unique_ptr<GuiEvents> events_;  // receives the wake-ups on the GUI thread
  std::unique_ptr<QTimer> scheduleTimer_;
  std::unique_ptr<QTimer> clockTimer_;
  int pointerCount_ = 0;  // GUI thread
  ScreenPower power_;     // GUI thread
  void QueueUpdate(bool whole);
  // The queued repaint, on the GUI thread.
  void Update();

  std::function<QRegion()> panelArea_;  // GUI thread
  std::atomic<bool> updatePending_{false};
  std::atomic<bool> wholePending_{false};
  std::atomic<bool> ending_{false};
  Rgb windowColor_{255, 255, 255};  // set on the GUI thread when attached, before any worker
};

}  // namespace ledboard
