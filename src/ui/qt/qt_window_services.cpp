/*
 * Carries requests from worker threads to the GUI thread, where the board's widget, its timers and
 * the message boxes are handled. Work the caller needs finished goes through RunOnGui, which calls
 * it directly or queues it in calls_ and posts a wake-up. Repaints only set atomic flags and post
 * one event, so nobody waits for them. GuiEvents receives both kinds of wake-up. Until Attach is
 * called there is no board to repaint and the timer handlers are empty.
 */
#include "qt/qt_window_services.h"

#include <QApplication>
#include <QPalette>
#include <QThread>

#include "dialogs/qt_dialog_services.h"
#include "qt/full_screen_yield.h"

namespace ledboard {

namespace {

// The period of both timers: each calls its handler about once a second while it runs.
constexpr int kTickMs = 1000;

// The two wake-ups: serve the queued calls, bring the window up to date.
const QEvent::Type kServeCalls = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kUpdate = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

class QtWindowServices::GuiEvents : public QObject {
 public:
  explicit GuiEvents(QtWindowServices& services) : services_(services) {}
  // Any thread.
  void Post(QEvent::Type type) { QCoreApplication::postEvent(this, new QEvent(type)); }

 protected:
  // Qt delivers a posted event in the thread its receiver lives in, so the services must be
  // constructed on the GUI thread for both branches to run there.
  bool event(QEvent* event) override {
    if (event->type() == kServeCalls) {
      services_.calls_.Serve();
      return true;
    }
    if (event->type() == kUpdate) {
      services_.Update();
      return true;
    }
    return QObject::event(event);
  }

 private:
  QtWindowServices& services_;
};

QtWindowServices::QtWindowServices()
    : events_(std::make_unique<GuiEvents>(*this)),
      scheduleTimer_(std::make_unique<QTimer>()),
      clockTimer_(std::make_unique<QTimer>()) {
  // The handler is looked up at each tick, so Attach can replace or empty the handlers without
  // connecting the timers again.
  QObject::connect(scheduleTimer_.get(), &QTimer::timeout, events_.get(), [this] {
    if (handlers_.scheduleTick) handlers_.scheduleTick();
  });
  QObject::connect(clockTimer_.get(), &QTimer::timeout, events_.get(), [this] {
    if (handlers_.clockTick) handlers_.clockTick();
  });
}

// Defined here because destroying events_ needs the complete GuiEvents, which the header only
// declares.
QtWindowServices::~QtWindowServices() = default;

void QtWindowServices::Attach(QWidget* board, TimerHandlers handlers) {
  board_ = board;
  handlers_ = std::move(handlers);
  // Read once, on attaching, so that WindowColor can answer without touching the palette from
  // another thread.
  QColor c = QApplication::palette().color(QPalette::Base);
  windowColor_ = Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                     static_cast<uint8_t>(c.blue())};
}

bool QtWindowServices::OnGuiThread() const {
  return QThread::currentThread() == QCoreApplication::instance()->thread();
}

QWidget* QtWindowServices::DialogOwner() const {
  QWidget* owner = QApplication::activeModalWidget();
  return owner != nullptr ? owner : board_.data();
}

void QtWindowServices::RunOnGui(const std::function<void()>& fn) {
  // Queuing from the GUI thread would make it wait for a call that only it can serve.
  if (OnGuiThread()) {
    fn();
    return;
  }
  calls_.Run(fn, [this] { events_->Post(kServeCalls); });
}

MessageAnswer QtWindowServices::ShowMessage(const std::string& text, const std::string& caption,
                                            MessageIcon icon, MessageButtons buttons) {
  // Once the board is ending, a box answers as if cancelled, without opening.
  const MessageAnswer cancelled =
      buttons == MessageButtons::kYesNo ? MessageAnswer::kNo : MessageAnswer::kOk;
  MessageAnswer answer = cancelled;
  // Spares a worker the trip to the GUI thread. The test is repeated there, since Quit may come
  // while the call is queued.
  if (ending_) return answer;
  RunOnGui([&] {
    if (ending_) return;
    const FullScreenYield yield(board_);
    answer = ShowMessageBox(DialogOwner(), QString::fromStdString(text),
                            QString::fromStdString(caption), icon, buttons);
  });
  return answer;
}

void QtWindowServices::ShowPointer(bool show) {
  RunOnGui([this, show] {
    // Hides and shows must balance: from 0, two hides give -2, one show gives -1 and the pointer
    // stays hidden, the next gives 0 and the arrow returns.
    pointerCount_ += show ? 1 : -1;
    if (board_) board_->setCursor(pointerCount_ < 0 ? Qt::BlankCursor : Qt::ArrowCursor);
  });
}

void QtWindowServices::QueueUpdate(bool whole) {
  // Set before updatePending_ is tested: if an update is already queued, it has yet to read this
  // flag and will repaint the whole window.
  if (whole) wholePending_ = true;
  // One queued repaint at a time; the paint reads whatever state it finds.
  if (updatePending_.exchange(true)) return;
  events_->Post(kUpdate);
}

void QtWindowServices::Update() {
  // Cleared before wholePending_ is read, so a request arriving from here on posts an event of its
  // own. In the other order, a whole repaint asked for between the two steps could be left without
  // one.
  updatePending_ = false;
  const bool everything = wholePending_.exchange(false);
  if (!board_) return;
  // The window's picture is brought up to date here, once a step; the paint only copies.
  const QRegion changed = panelArea_ ? panelArea_() : QRegion(board_->rect());
  // Even for a whole repaint panelArea_ has been called above, because that call also refreshes
  // the picture.
  if (everything) {
    board_->update();
  } else if (!changed.isEmpty()) {
    board_->update(changed);
  }
}

void QtWindowServices::RequestRepaint() { QueueUpdate(false); }

void QtWindowServices::RequestErase() { QueueUpdate(true); }

void QtWindowServices::StartTimer(QTimer& timer) {
  // A QTimer may be started and stopped only in its own thread. Starting one that already runs
  // begins its second anew.
  RunOnGui([&timer] { timer.start(kTickMs); });
}

void QtWindowServices::StopTimer(QTimer& timer) {
  RunOnGui([&timer] { timer.stop(); });
}

void QtWindowServices::StartScheduleTimer() { StartTimer(*scheduleTimer_); }
void QtWindowServices::StopScheduleTimer() { StopTimer(*scheduleTimer_); }
void QtWindowServices::StartClockTimer() { StartTimer(*clockTimer_); }
void QtWindowServices::StopClockTimer() { StopTimer(*clockTimer_); }

void QtWindowServices::RequestClose() {
  // From the GUI thread (a right click): the close follows from the event loop.
  QMetaObject::invokeMethod(
      events_.get(),
      [this] {
        // The QPointer is null if the widget went away before the queued call ran. BoardWidget
        // ignores the close event itself and puts the exit question instead.
        if (board_) board_->close();
      },
      Qt::QueuedConnection);
}

void QtWindowServices::Quit() {
  // Set before the exit is asked for, so that a message still queued answers as cancelled instead
  // of opening a box.
  ending_ = true;
  // Ends every event loop of the GUI thread: the main one and those of open dialogs and boxes.
  RunOnGui([] { QCoreApplication::exit(0); });
}

Rgb QtWindowServices::WindowColor() { return windowColor_; }

void QtWindowServices::WaitUntil(const std::function<bool()>& done) {
  calls_.Wait(done, OnGuiThread());
}

bool QtWindowServices::ModalOpen() const { return QApplication::activeModalWidget() != nullptr; }

std::optional<std::string> QtWindowServices::SwitchDisplay(bool on) {
  // No value means the switch was made; a string says why it could not be.
  return power_.Switch(board_, on);
}

}  // namespace ledboard
