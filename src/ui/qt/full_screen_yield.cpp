#include "qt/full_screen_yield.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace ledboard {
namespace {

// Ends a wait at the first expose of a window: Qt's answer to the compositor's configure.
class ExposeWatch : public QObject {
 public:
  explicit ExposeWatch(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) QTimer::singleShot(0, &loop_, &QEventLoop::quit);
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

FullScreenYield::FullScreenYield(QWidget* board) {
  const bool wayland = QGuiApplication::platformName() == "wayland" ||
                       !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  if (!wayland || board == nullptr || !board->isFullScreen()) return;
  board_ = board;
  // Not maximized: weston answers a full-screen window's maximize with a size of 0 × 0 and
  // ends the connection of a client whose next frame keeps its size.
  board->showNormal();
  // The dialog is mapped once the board has left full screen (its frame after the compositor's
  // answer, which the board's own expose brings): a window that leaves weston's full-screen
  // layer later is stacked above the dialog already there. A compositor that never answers
  // holds the dialog for half a second.
  QWindow* window = board->windowHandle();
  if (window == nullptr) return;
  QEventLoop settle;
  ExposeWatch watch(settle);
  window->installEventFilter(&watch);
  QTimer::singleShot(500, &settle, &QEventLoop::quit);
  settle.exec(QEventLoop::ExcludeUserInputEvents);
  window->removeEventFilter(&watch);
}

FullScreenYield::~FullScreenYield() {
  if (!board_.isNull()) board_->showFullScreen();
}

}  // namespace ledboard
