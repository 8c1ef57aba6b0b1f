#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "platform/mutex.h"

namespace ledboard {

// How many notices may wait to be shown; one more is refused until one has shown.
inline constexpr std::size_t kMaxWaitingNotices = 8;

// Notices: texts shown once each, in the order they came, as the next message of whatever
// shows messages. They live in memory only, so a board that ends forgets those still waiting.
//
// Threads: the GUI thread adds; the thread that shows messages (a playback, schedule or notice
// worker) takes. Everything is under the lock.
class NoticeQueue {
 public:
  // text: code page 932, as a layout takes it. False when kMaxWaitingNotices wait already.
  bool Add(std::string text) EXCLUDES(mutex_);
  // The oldest waiting notice, taken out of the queue.
  std::optional<std::string> Take() EXCLUDES(mutex_);
  bool Waiting() const EXCLUDES(mutex_);

 private:
  mutable Mutex mutex_;
  std::deque<std::string> waiting_ GUARDED_BY(mutex_);
};

}  // namespace ledboard
