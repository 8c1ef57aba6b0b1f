/*
 * Stores each line before forwarding it outside the lock, so LastLine() needn't await the journal.
 */
#include "control/recording_journal.h"

namespace ledboard {

void RecordingJournal::Write(const std::string& line) {
  {
    MutexLock lock(mutex_);
    last_ = line;
  }
  journal_.Write(line);
}

std::string RecordingJournal::LastLine() const {
  MutexLock lock(mutex_);
  return last_;
}

}  // namespace ledboard
