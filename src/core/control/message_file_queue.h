#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "control/message_writer.h"
#include "platform/mutex.h"
#include "platform/threads.h"
#include "platform/window_services.h"
#include "platform/worker.h"

namespace ledboard {

// Writes message files on a worker of its own, so that a slow disk never holds up the window.
// A file that is set again before it was written is written once, with the newest text, and
// every caller hears how that write went: the last text wins, and a flood of sets costs at
// most one waiting text per file.
//
// Threads: the GUI thread queues and stops; the writer worker writes and calls each done
// (on its own thread). The waiting files are under the lock.
class MessageFileQueue {
 public:
  // why: nothing when the file was written.
  using Done = std::function<void(const std::optional<std::string>& why)>;

  MessageFileQueue(MessageWriter& writer, ThreadStarter& threads, WindowServices& window)
      : writer_(writer), worker_(threads, window) {}
  ~MessageFileQueue() { Finish(); }
  MessageFileQueue(const MessageFileQueue&) = delete;
  MessageFileQueue& operator=(const MessageFileQueue&) = delete;

  void Write(MessageFile file, Done done) EXCLUDES(mutex_);
  // Writes what waits and waits for the worker.
  void Finish() { worker_.Join(); }

 private:
  struct Waiting {
    std::string bytes;
    std::vector<Done> done;
  };
  void Run() EXCLUDES(mutex_);

  MessageWriter& writer_;
  Mutex mutex_;
  std::map<std::string, Waiting> waiting_ GUARDED_BY(mutex_);
  bool writing_ GUARDED_BY(mutex_) = false;  // a worker runs, and takes what is queued
  Worker worker_;                            // last: it ends before the rest goes
};

}  // namespace ledboard
