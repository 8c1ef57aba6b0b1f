/*
 * Hands functions from worker threads to the GUI thread through a locked queue. Run queues a call,
 * has post wake the GUI thread, and blocks until Serve has marked the call finished. Wait keeps
 * serving while it waits for a condition of its own.
 */
#include "platform/gui_thread_calls.h"

#include <chrono>

namespace ledboard {

void GuiThreadCalls::Run(const std::function<void()>& fn, const std::function<void()>& post) {
  auto call = std::make_shared<Call>();
  call->fn = fn;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(call);
  }
  changed_.notify_all();
  post();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return call->finished; });
}

void GuiThreadCalls::Serve() {
  for (;;) {
    std::shared_ptr<Call> call;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      call = queue_.front();
      queue_.pop_front();
    }
    // Called without the lock, so other threads can queue calls while fn runs, even for a long
    // time.
    call->fn();
    {
      std::lock_guard lock(mutex_);
      call->finished = true;
    }
    changed_.notify_all();
  }
}

void GuiThreadCalls::Wait(const std::function<bool()>& done) {
  while (!done()) {
    Serve();
    std::unique_lock lock(mutex_);
    // Woken by a new call; the timeout only bounds how late done() is seen.
    changed_.wait_for(lock, std::chrono::milliseconds(5), [&] { return !queue_.empty(); });
  }
}

}  // namespace ledboard
