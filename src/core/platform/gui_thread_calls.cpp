#include "platform/gui_thread_calls.h"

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
    call->fn();
    {
      std::lock_guard lock(mutex_);
      call->finished = true;
    }
    changed_.notify_all();
  }
}

void GuiThreadCalls::Wait(const std::function<bool()>& done, bool serve) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (serve && !queue_.empty()) {
      lock.unlock();
      Serve();
      lock.lock();
    }
    if (done()) return;
    const uint64_t seen = wakes_;
    changed_.wait(lock, [&] { return wakes_ != seen || (serve && !queue_.empty()); });
  }
}

void GuiThreadCalls::Wake() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  changed_.notify_all();
}

}  // namespace ledboard
