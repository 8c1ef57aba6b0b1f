#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace ledboard {

// Runs work on the GUI thread for other threads, which wait for it. The GUI thread serves the
// queue from its event loop and also while it waits for a worker (Wait), so a worker's message
// box never deadlocks with the GUI thread waiting for that worker.
class GuiThreadCalls {
 public:
  // Runs fn on the GUI thread and returns when it has run. post() asks the event loop to call
  // Serve() soon; it must be safe to call from any thread.
  void Run(const std::function<void()>& fn, const std::function<void()>& post);
  // Runs every waiting call (GUI thread only).
  void Serve();
  // Blocks until done() holds; done() is looked at again after every Wake(). With serve (the
  // GUI thread), queued calls are run meanwhile. done() must not call back into this object.
  void Wait(const std::function<bool()>& done, bool serve);
  // Any thread: the waiters look at their condition again.
  void Wake();

 private:
  struct Call {
    std::function<void()> fn;
    bool finished = false;
  };
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Call>> queue_;
  uint64_t wakes_ = 0;
};

}  // namespace ledboard
