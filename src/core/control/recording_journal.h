#pragma once

#include <string>

#include "platform/journal.h"
#include "platform/mutex.h"

namespace ledboard {

// The board's journal, which also remembers its last line: the last problem the board met,
// as its status tells it.
//
// Threads: any; the line is under the lock.
class RecordingJournal : public Journal {
 public:
  explicit RecordingJournal(Journal& journal) : journal_(journal) {}
  void Write(const std::string& line) override EXCLUDES(mutex_);
  std::string LastLine() const EXCLUDES(mutex_);

 private:
  Journal& journal_;
  mutable Mutex mutex_;
  std::string last_ GUARDED_BY(mutex_);
};

}  // namespace ledboard
