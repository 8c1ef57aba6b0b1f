/*
 * Carries a signal from its handler to a callback on the event loop: the handler writes a byte to
 * a pipe, and the notifier wakes, empties the pipe and makes the call. The pipe and the count of
 * caught signals belong to the whole process, so one TerminationSignals at a time can own them.
 */
#include "window/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace ledboard {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeEnds[2] = {-1, -1};
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler must not take a lock");

void SetHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

// Only what is safe in a signal handler.
void OnSignal(int signal) {
  if (caught.fetch_add(1) > 0) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);  // delivered as the handler returns
    return;
  }
  const char byte = 1;
  // One write, whose failure changes nothing.
  [[maybe_unused]] ssize_t written = ::write(pipeEnds[1], &byte, 1);
}

}  // namespace

void CatchTerminationSignals() {
  // A later call keeps the open pipe, and with it a byte already waiting.
  if (pipeEnds[0] < 0 && ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  SetHandler(OnSignal);
}

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
  CatchTerminationSignals();
  if (pipeEnds[0] < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    char bytes[16];
    // The pipe does not block: once it is empty, read returns -1 and the loop ends.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (onSignal_) onSignal_();
  });
}

TerminationSignals::~TerminationSignals() {
  // The handlers go first, so that none writes to a closed pipe, and the notifier goes before the
  // descriptor it watches.
  SetHandler(SIG_DFL);
  notifier_.reset();
  for (int& end : pipeEnds) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  caught = 0;
}

}  // namespace ledboard
