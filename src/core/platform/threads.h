#pragma once

#include <functional>
#include <thread>

namespace ledboard {

// Starts worker threads. Tests may run the body at once on the calling thread and hand back an
// empty thread.
class ThreadStarter {
 public:
  virtual ~ThreadStarter() = default;
  virtual std::jthread Start(std::function<void()> body) = 0;
};

class StdThreadStarter : public ThreadStarter {
 public:
  std::jthread Start(std::function<void()> body) override { return std::jthread(std::move(body)); }
};

}  // namespace ledboard
