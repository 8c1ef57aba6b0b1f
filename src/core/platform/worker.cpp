/*
 * Runs one body at a time, joining the previous run before replacing its stop source.
 */
#include "platform/worker.h"

namespace ledboard {

void Worker::Start(std::function<void(std::stop_token)> body) {
  Join();
  stop_ = std::stop_source();
  finished_ = false;
  thread_ = threads_.Start([this, body = std::move(body), token = stop_.get_token()] {
    body(token);
    // Set before waking, since Join's condition reads it.
    finished_ = true;
    window_.WakeWaiters();
  });
}

void Worker::Join() {
  window_.WaitUntil([this] { return finished_.load(); });
  if (thread_.joinable()) thread_.join();
}

}  // namespace ledboard
