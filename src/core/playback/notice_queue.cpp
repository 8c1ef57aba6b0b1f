/*
 * A bounded first-in, first-out queue whose methods each hold the lock throughout.
 */
#include "playback/notice_queue.h"

#include <utility>

namespace ledboard {

bool NoticeQueue::Add(std::string text) {
  MutexLock lock(mutex_);
  if (waiting_.size() >= kMaxWaitingNotices) return false;
  waiting_.push_back(std::move(text));
  return true;
}

std::optional<std::string> NoticeQueue::Take() {
  MutexLock lock(mutex_);
  if (waiting_.empty()) return std::nullopt;
  std::string text = std::move(waiting_.front());
  waiting_.pop_front();
  return text;
}

// Only a hint once the lock is released: a later Take() may still find nothing.
bool NoticeQueue::Waiting() const {
  MutexLock lock(mutex_);
  return !waiting_.empty();
}

}  // namespace ledboard
