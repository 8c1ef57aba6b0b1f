/*
 * Compares the board's state with the last one seen and tells the listeners of a difference. A
 * state that cannot be had counts as a default BoardState.
 */
#include "window/state_watch.h"

namespace ledboard {
namespace {

// How often the state is looked at when nothing was painted.
constexpr int kStatePollMs = 5000;

}  // namespace

StateWatch::StateWatch(ControlCore& control, QObject* panel)
    : control_(control), last_(control.State().value_or(BoardState{})) {
  panel->installEventFilter(this);
  poll_.setInterval(kStatePollMs);
  QObject::connect(&poll_, &QTimer::timeout, [this] { Check(); });
  poll_.start();
}

void StateWatch::Check() {
  BoardState now = control_.State().value_or(BoardState{});
  if (now == last_) return;
  // last_ is replaced before the listeners run, so Last() already gives them the new state.
  const BoardState before = std::exchange(last_, std::move(now));
  for (const Listener& listener : listeners_) listener(last_, before);
}

bool StateWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint) Check();
  return false;
}

}  // namespace ledboard
