#pragma once

#include <stop_token>

#include "platform/mutex.h"

namespace ledboard {

// What decides whether the playback loop goes on, under one lock with whether a worker is
// inside the loop: the pause of a left click (or from outside), and the exit question. Because the
// worker leaves the loop under the same lock that a declined exit question decides on, a restart
// can never be lost to a worker that is just leaving.
//
// Threads: the GUI thread pauses, resumes, closes and claims the loop; the playback worker
// checks at the top of every step. Everything is under the lock.
class PlaybackGate {
 public:
  // kPaused: for the settings; kHeld: a pause from outside, which opens nothing.
  enum class Pass { kGoOn, kPaused, kHeld, kClosing };

  // Worker, before every step: kGoOn, or why it leaves the loop (a stop request counts as
  // closing). Leaving marks the loop free.
  Pass Check(std::stop_token stop);
  // Claims the loop for a new worker; false while one is inside it.
  bool Enter();
  bool InLoop() const;

  // forSettings: the worker opens the settings once it has left the loop.
  void Pause(bool paused, bool forSettings = true);
  bool Paused() const;
  // The exit question is open (or was answered Yes): the worker leaves without the settings.
  void BeginClose();
  bool Closing() const;
  // The question was declined. Returns true when the worker is to start again: restart is
  // allowed, playback is not paused and no worker is inside the loop; the loop is then claimed.
  bool EndClose(bool restart);

 private:
  mutable Mutex mutex_;
  bool paused_ GUARDED_BY(mutex_) = false;
  bool forSettings_ GUARDED_BY(mutex_) = true;
  bool closing_ GUARDED_BY(mutex_) = false;
  bool inLoop_ GUARDED_BY(mutex_) = false;
};

}  // namespace ledboard
