#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <map>
#include <memory>

#include "platform/gui_thread_calls.h"
#include "platform/window_services.h"

namespace ledboard {

class DisplayDialog;

// The board window's services on Qt. Widget work always runs on the GUI thread.
class QtWindowServices : public WindowServices {
 public:
  QtWindowServices();
  ~QtWindowServices() override;

  // The window the services act on, and the board that handles its timers.
  void Attach(QWidget* board, DisplayDialog* dialog);
  // Paint asks whether an erase was requested since the last paint.
  bool TakeEraseRequest() { return eraseRequested_.exchange(false); }

  MessageAnswer MessageBox(const std::string& text, const std::string& caption, MessageIcon icon,
                           MessageButtons buttons) override;
  void ShowCursor(bool show) override;
  void InvalidateWindow(bool erase) override;
  void SetTimer(int id, uint32_t periodMs) override;
  void KillTimer(int id) override;
  void PostClose() override;
  void EndModalRun() override;
  Rgb SystemWindowColor() override;
  void WaitUntil(const std::function<bool()>& done) override;

  // Runs fn on the GUI thread and waits for it.
  void RunOnGui(const std::function<void()>& fn);

 private:
  void Post(const std::function<void()>& fn);
  bool OnGuiThread() const;

  QPointer<QWidget> board_;
  DisplayDialog* dialog_ = nullptr;
  GuiThreadCalls calls_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
  std::atomic<int> cursorCounter_{0};
  std::atomic<bool> updatePending_{false};
  std::atomic<bool> eraseRequested_{false};
  std::unique_ptr<QObject> context_;  // receives the queued calls on the GUI thread
  Rgb windowColor_{255, 255, 255};    // read on the GUI thread when attached
};

}  // namespace ledboard
