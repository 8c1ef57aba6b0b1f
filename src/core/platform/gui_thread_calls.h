#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/mutex.h"

namespace ledboard {

// Runs work on the GUI thread for other threads, which wait for it. The GUI thread serves the
// queue from its event loop and also while it waits for a worker (Wait), so a worker's message
// box never deadlocks with the GUI thread waiting for that worker.
//
// Threads: any thread queues and waits; only the GUI thread serves. The queue, the calls'
// finished flags and the wake count are under the lock.
class GuiThreadCalls {
 public:
  // Runs fn on the GUI thread and returns when it has run. post() asks the event loop to call
  // Serve() soon; it must be safe to call from any thread.
  void Run(const std::function<void()>& fn, const std::function<void()>& post) EXCLUDES(mutex_);
  // Runs every waiting call (GUI thread only).
  void Serve() EXCLUDES(mutex_);
  // Blocks until done() holds; done() is looked at again after every Wake(). With serve (the
  // GUI thread), queued calls are run meanwhile. done() must not call back into this object.
  void Wait(const std::function<bool()>& done, bool serve) EXCLUDES(mutex_);
  // Any thread: the waiters look at their condition again.
  void Wake() EXCLUDES(mutex_);

 private:
  struct Call {
    std::function<void()> fn;
    bool finished = false;  // under the lock of the GuiThreadCalls that queued it
  };
  Mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Call>> queue_ GUARDED_BY(mutex_);
  uint64_t wakes_ GUARDED_BY(mutex_) = 0;
};

}  // namespace ledboard
