#pragma once

#include <functional>
#include <thread>

namespace ledboard {

// Starts worker threads. Tests may run the body inline and hand back an empty thread.
class ThreadStarter {
 public:
  virtual ~ThreadStarter() = default;
  virtual std::thread Start(std::function<void()> body) = 0;
};

class StdThreadStarter : public ThreadStarter {
 public:
  std::thread Start(std::function<void()> body) override { return std::thread(std::move(body)); }
};

}  // namespace ledboard
