/*
 * Tells the service manager how the board fares, driven by panel paints, state changes and a
 * timer. With an inactive notifier the constructor sets up none of these. After Stopping, the
 * timer is off and later status or ready lines are held back.
 */
#include "window/service_heartbeat.h"

#include <QEvent>
#include <algorithm>
#include <chrono>

namespace ledboard {

ServiceHeartbeat::ServiceHeartbeat(const ServiceNotifier& notifier, const Board& board,
                                   StateWatch& watch, QObject* panel)
    : notifier_(notifier), board_(board), watch_(watch) {
  if (!notifier_.Active()) return;
  panel->installEventFilter(this);
  watch_.OnChange([this](const BoardState& now, const BoardState&) {
    if (!stopping_) notifier_.Send("STATUS=" + BoardStateSummary(now));
  });
  if (const auto timeout = notifier_.WatchdogTimeout()) {
    const auto half = std::chrono::duration_cast<std::chrono::milliseconds>(*timeout / 2);
    // A watchdog time of 30 s gives 15000 ms. The lower bound avoids an interval of 0, which would
    // fire without pause; the upper one, an hour, fits an int.
    beat_.setInterval(static_cast<int>(std::clamp<long long>(half.count(), 1, 3'600'000)));
    QObject::connect(&beat_, &QTimer::timeout, [this] { Beat(); });
    beat_.start();
  }
}

void ServiceHeartbeat::Beat() {
  const uint64_t progress = board_.Progress();
  // The exchange stores the new count while yielding the old: 7 after 7 is no movement.
  const bool moved = progress != std::exchange(lastProgress_, progress);
  if (moved || board_.StandsStill()) notifier_.Send("WATCHDOG=1");
}

void ServiceHeartbeat::Stopping() {
  if (std::exchange(stopping_, true) || !notifier_.Active()) return;
  beat_.stop();
  notifier_.Send("STOPPING=1");
}

bool ServiceHeartbeat::eventFilter(QObject*, QEvent* event) {
  // The paint of the first frame of a mode: it is on the screen once the event loop comes back.
  if (event->type() == QEvent::Paint && !ready_ && board_.Started()) {
    ready_ = true;
    QTimer::singleShot(0, this, [this] {
      if (stopping_) return;
      // Brings Last() up to date before it is sent.
      watch_.Check();
      notifier_.Send("READY=1\nSTATUS=" + BoardStateSummary(watch_.Last()));
    });
  }
  return false;
}

}  // namespace ledboard
