#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace ledboard {

// SIGTERM, SIGINT and SIGHUP turned into a call on the GUI thread (through a pipe the signal
// handler writes to), so that the board ends in order instead of being killed mid-step.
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
