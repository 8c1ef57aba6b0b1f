/*
 * Carries window requests from other threads to the GUI thread in two ways. Post queues a function
 * and returns at once; RunOnGui waits for the result, running the function directly when already
 * on that thread. Attach must come first for the requests that need the board or the dialog, which
 * are skipped while these are null. The timer map needs no lock because SetTimer and KillTimer
 * touch it only inside RunOnGui.
 */
#include "platform/qt_window_services.h"

#include <QApplication>
#include <QPalette>
#include <QThread>

#include "app/display_dialog.h"
#include "dialogs/dialog_services.h"

namespace ledboard {

QtWindowServices::QtWindowServices() : context_(std::make_unique<QObject>()) {}

QtWindowServices::~QtWindowServices() = default;

void QtWindowServices::Attach(QWidget* board, DisplayDialog* dialog) {
  board_ = board;
  dialog_ = dialog;
  QColor c = QApplication::palette().color(QPalette::Base);
  windowColor_ = Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                     static_cast<uint8_t>(c.blue())};
}

bool QtWindowServices::OnGuiThread() const {
  return QThread::currentThread() == QCoreApplication::instance()->thread();
}

void QtWindowServices::Post(const std::function<void()>& fn) {
  QMetaObject::invokeMethod(context_.get(), fn, Qt::QueuedConnection);
}

void QtWindowServices::RunOnGui(const std::function<void()>& fn) {
  if (OnGuiThread()) {
    fn();
    return;
  }
  // The queued event serves all waiting calls. If WaitUntil has already served this one, the event
  // finds an empty queue and does nothing.
  calls_.Run(fn, [this] { Post([this] { calls_.Serve(); }); });
}

MessageAnswer QtWindowServices::MessageBox(const std::string& text, const std::string& caption,
                                           MessageIcon icon, MessageButtons buttons) {
  MessageAnswer answer = MessageAnswer::kOk;
  RunOnGui([&] {
    // An open modal dialog must own the box, or the box could end up blocked behind it.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr) owner = board_;
    answer = ShowMessageBox(owner, QString::fromStdString(text), QString::fromStdString(caption),
                            icon, buttons);
  });
  return answer;
}

void QtWindowServices::ShowCursor(bool show) {
  // The new count travels with the queued call. From 0, two hides give -2, so one show leaves -1
  // and the pointer stays hidden; the second brings it back.
  int counter = show ? ++cursorCounter_ : --cursorCounter_;
  Post([this, counter] {
    if (board_) board_->setCursor(counter < 0 ? Qt::BlankCursor : Qt::ArrowCursor);
  });
}

void QtWindowServices::InvalidateWindow(bool erase) {
  if (erase) eraseRequested_ = true;
  // One queued repaint at a time; the paint reads whatever state it finds.
  if (updatePending_.exchange(true)) return;
  Post([this] {
    // Cleared before update(), so a request that arrives from now on queues a repaint of its own.
    updatePending_ = false;
    if (board_) board_->update();
  });
}

void QtWindowServices::SetTimer(int id, uint32_t periodMs) {
  RunOnGui([this, id, periodMs] {
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
      // Created on the GUI thread, whose event loop delivers its timeouts, and kept after
      // KillTimer for the next SetTimer with this id.
      timer = std::make_unique<QTimer>();
      QObject::connect(timer.get(), &QTimer::timeout, context_.get(), [this, id] {
        if (dialog_ != nullptr) dialog_->OnTimer(id);
      });
    }
    timer->start(static_cast<int>(periodMs));
  });
}

void QtWindowServices::KillTimer(int id) {
  RunOnGui([this, id] {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
  });
}

void QtWindowServices::PostClose() {
  Post([this] {
    if (board_) board_->close();
  });
}

void QtWindowServices::EndModalRun() {
  RunOnGui([] { QCoreApplication::exit(0); });
}

Rgb QtWindowServices::SystemWindowColor() { return windowColor_; }

void QtWindowServices::WaitUntil(const std::function<bool()>& done) {
  if (OnGuiThread()) {
    calls_.Wait(done);
  } else {
    while (!done()) QThread::msleep(5);
  }
}

}  // namespace ledboard
