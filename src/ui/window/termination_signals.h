#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace ledboard {

// Catches SIGTERM, SIGINT and SIGHUP from here on: the first becomes a byte in a pipe, which a
// TerminationSignals reads on the GUI thread once the event loop runs, so that a signal sent
// while the program starts is kept for then. A second signal ends the process at once with that
// signal, whatever the program is doing (a display or a bus that does not answer). The first
// thing the program does.
void CatchTerminationSignals();

// The caught signals turned into a call on the GUI thread, so that the board ends in order
// instead of being killed mid-step. When it goes, the signals have their default action again.
//
// Threads: the GUI thread; the handler only writes to the pipe.
class TerminationSignals {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace ledboard
