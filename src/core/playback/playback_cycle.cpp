/*
 * Steps the columns through a cycle of phases: each pass asks the gate first, picks the phase that
 * would follow the present one, moves the columns and, when Step returns true, prepares the text
 * that comes next. The message number moves on only as a standard message begins, so the split
 * message after it has the same number.
 */
#include "playback/playback_cycle.h"

#include <optional>
#include <string>

namespace ledboard {

void PlaybackCycle::LoadFirstMessage() { messages_.Standard(messageNumber_, true); }

PlaybackGate::Pass PlaybackCycle::Run(PlaybackGate& gate, std::stop_token stop) {
  for (;;) {
    const PlaybackGate::Pass pass = gate.Check(stop);
    if (pass != PlaybackGate::Pass::kGoOn) return pass;
    const auto settings = settings_.Current();
    const DisplayPhase phase = columns_.Phase();
    const bool split = phase == kPhaseSplit;
    // Standard also follows an announcement, a clock picture, and a split message while
    // announceTime is 0.
    DisplayPhase next = kPhaseStandard;
    if (phase == kPhaseNotice) {
      next = afterNotice_;
    } else if (phase == kPhaseStandard) {
      next = kPhaseSplit;
    } else if (split && settings->announceTime != 0) {
      next = kPhaseAnnouncement;
    }
    if (columns_.Step(split ? 1 : 2, next)) {
      if (std::optional<std::string> notice = notices_.Take()) {
        // During a notice next already equals afterNotice_, so several notices in a row still lead
        // back to the phase the first one displaced.
        afterNotice_ = next;
        columns_.Show(kPhaseNotice);
        messages_.Notice(*notice);
        messages_.ShowStandardColors();
      } else {
        NextMessage();
      }
    }
    window_.RequestRepaint();
    clock_.Sleep(StepDelay(split ? settings->splitSpeed : settings->commentSpeed), stop);
  }
}

void PlaybackCycle::NextMessage() {
  switch (columns_.Phase()) {
    case kPhaseStandard:
      messageNumber_ = messageNumber_ >= 10 ? 1 : messageNumber_ + 1;
      messages_.Standard(messageNumber_);
      messages_.ShowStandardColors();
      break;
    case kPhaseSplit:
      messages_.Split(messageNumber_);
      messages_.ShowSplitColors();
      break;
    case kPhaseAnnouncement:
      messages_.Announcement();
      messages_.ShowStandardColors();
      break;
    default:
      break;
  }
}

void PlaybackCycle::ReloadCurrent() {
  const DisplayPhase phase = columns_.Phase();
  if (phase == kPhaseStandard) {
    messages_.Standard(messageNumber_);
  } else if (phase == kPhaseSplit) {
    messages_.Split(messageNumber_);
  }
}

void PlaybackCycle::LeaveClockPicture(TextStage& stage) {
  if (columns_.Phase() != kPhaseClock) return;
  columns_.SetPhase(kPhaseAnnouncement);
  // NextMessage wraps 10 to 1, so the standard message after this announcement is message 1.
  messageNumber_ = 10;
  columns_.SetTextCells(0);
  stage.Blank32(0);
  stage.Blank32(12);
}

}  // namespace ledboard
