/*
 * Queues message files by name and writes them one after another on a worker. The writing_ flag,
 * read and changed under the lock, decides whether Write must start that worker.
 */
#include "control/message_file_queue.h"

#include <utility>

namespace ledboard {

void MessageFileQueue::Write(MessageFile file, Done done) {
  {
    MutexLock lock(mutex_);
    Waiting& waiting = waiting_[file.name];
    waiting.bytes = std::move(file.bytes);
    waiting.done.push_back(std::move(done));
    if (writing_) return;
    writing_ = true;
  }
  // The last run has said it takes nothing more; Start waits for it to return.
  worker_.Start([this](std::stop_token) { Run(); });
}

void MessageFileQueue::Run() {
  for (;;) {
    MessageFile file;
    std::vector<Done> done;
    {
      MutexLock lock(mutex_);
      if (waiting_.empty()) {
        // Cleared under the same lock as the empty test, so a file queued after this starts a new
        // run.
        writing_ = false;
        return;
      }
      // Taking the entry out lets a set that arrives during the write make a new one, which a
      // later turn writes.
      auto node = waiting_.extract(waiting_.begin());
      file.name = std::move(node.key());
      file.bytes = std::move(node.mapped().bytes);
      done = std::move(node.mapped().done);
    }
    const std::optional<std::string> why = writer_.Write(file);
    for (const Done& d : done) d(why);
  }
}

}  // namespace ledboard
