/*
 * Keeps the pause, closing and in-loop flags under one mutex. Check frees the loop in the same
 * locked step that finds a reason to leave, and Enter and EndClose test and claim it in one step,
 * so two workers can't both hold it.
 */
#include "playback/playback_gate.h"

namespace ledboard {

PlaybackGate::Pass PlaybackGate::Check(std::stop_token stop) {
  MutexLock lock(mutex_);
  Pass pass = Pass::kGoOn;
  // Closing is tested before the pause, so a paused board that is closing reports kClosing.
  if (closing_ || stop.stop_requested()) {
    pass = Pass::kClosing;
  } else if (paused_) {
    pass = forSettings_ ? Pass::kPaused : Pass::kHeld;
  }
  if (pass != Pass::kGoOn) inLoop_ = false;
  return pass;
}

bool PlaybackGate::Enter() {
  MutexLock lock(mutex_);
  if (inLoop_) return false;
  inLoop_ = true;
  return true;
}

bool PlaybackGate::InLoop() const {
  MutexLock lock(mutex_);
  return inLoop_;
}

void PlaybackGate::Pause(bool paused, bool forSettings) {
  MutexLock lock(mutex_);
  paused_ = paused;
  forSettings_ = forSettings;
}

bool PlaybackGate::Paused() const {
  MutexLock lock(mutex_);
  return paused_;
}

void PlaybackGate::BeginClose() {
  MutexLock lock(mutex_);
  closing_ = true;
}

bool PlaybackGate::Closing() const {
  MutexLock lock(mutex_);
  return closing_;
}

bool PlaybackGate::EndClose(bool restart) {
  MutexLock lock(mutex_);
  closing_ = false;
  if (!restart || paused_ || inLoop_) return false;
  inLoop_ = true;
  return true;
}

}  // namespace ledboard
