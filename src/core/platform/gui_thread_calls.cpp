/*
 * Hands a function to the GUI thread through a locked queue and blocks the caller until its
 * finished flag is set; one condition variable announces new calls, finished calls and wakes.
 */
#include "platform/gui_thread_calls.h"

namespace ledboard {

void GuiThreadCalls::Run(const std::function<void()>& fn, const std::function<void()>& post) {
  auto call = std::make_shared<Call>();
  call->fn = fn;
  {
    MutexLock lock(mutex_);
    queue_.push_back(call);
  }
  changed_.notify_all();
  post();
  MutexLock lock(mutex_);
  while (!call->finished) lock.Wait(changed_);
}

void GuiThreadCalls::Serve() {
  for (;;) {
    std::shared_ptr<Call> call;
    {
      MutexLock lock(mutex_);
      if (queue_.empty()) return;
      call = queue_.front();
      queue_.pop_front();
    }
    // The lock is free here, so other threads can queue calls while fn runs.
    call->fn();
    {
      MutexLock lock(mutex_);
      call->finished = true;
    }
    changed_.notify_all();
  }
}

void GuiThreadCalls::Wait(const std::function<bool()>& done, bool serve) {
  MutexLock lock(mutex_);
  for (;;) {
    if (serve && !queue_.empty()) {
      lock.Unlock();
      Serve();
      lock.Lock();
    }
    if (done()) return;
    // The count is read under the same lock hold as done(), so a later Wake() cannot be missed.
    const uint64_t seen = wakes_;
    while (wakes_ == seen && !(serve && !queue_.empty())) lock.Wait(changed_);
  }
}

void GuiThreadCalls::Wake() {
  {
    MutexLock lock(mutex_);
    ++wakes_;
  }
  changed_.notify_all();
}

}  // namespace ledboard
