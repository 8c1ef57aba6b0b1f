#pragma once

#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>

#include "platform/threads.h"
#include "platform/window_services.h"

namespace ledboard {

// One background worker at a time. A run gets a stop token of its own: a stop request ends
// the sleeps the body makes with it at once, and the body checks it at every step. When the
// body returns, the worker signals the window's waiters, so the GUI thread waits for a run
// without polling and keeps serving the run's message boxes meanwhile.
//
// Threads: Start, RequestStop, Join and the destructor belong to the thread that owns the
// worker (the GUI thread, or a test's); Finished may be asked from any thread.
class Worker {
 public:
  Worker(ThreadStarter& threads, WindowServices& window) : threads_(threads), window_(window) {}
  ~Worker() { Stop(); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Waits for the previous run to finish, then starts body on a thread of its own.
  void Start(std::function<void(std::stop_token)> body);
  // Asks the current run to stop; it ends at its next check or at once from a sleep.
  void RequestStop() { stop_.request_stop(); }
  // Waits until the current run has returned and its thread is joined.
  void Join();
  void Stop() {
    RequestStop();
    Join();
  }
  bool Finished() const { return finished_.load(); }

 private:
  ThreadStarter& threads_;
  WindowServices& window_;
  std::stop_source stop_;
  std::atomic<bool> finished_{true};
  std::jthread thread_;
};

}  // namespace ledboard
