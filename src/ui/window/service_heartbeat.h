#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "board/board.h"
#include "service_notifier.h"
#include "window/state_watch.h"

namespace ledboard {

// What the service manager hears of the board: READY=1 once the first frame of its mode is on
// the screen, STATUS= with what it shows at every change, WATCHDOG=1 at half the manager's
// watchdog time while the board gets on (the panel moved or the clock ticked since the last
// ping, or the board stands still on purpose: paused, a box open, ending), and STOPPING=1 on
// the way out. A stuck worker leaves the panel still: the pings stop and the manager restarts
// the board.
//
// Threads: the GUI thread.
class ServiceHeartbeat : public QObject {
 public:
  ServiceHeartbeat(const ServiceNotifier& notifier, const Board& board, StateWatch& watch,
                   QObject* panel);
  // Looks whether the board got on since the last look, and pings if it did.
  void Beat();
  void Stopping();
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const ServiceNotifier& notifier_;
  const Board& board_;
  StateWatch& watch_;
  QTimer beat_;
  uint64_t lastProgress_ = 0;
  bool ready_ = false;
  bool stopping_ = false;
};

}  // namespace ledboard
