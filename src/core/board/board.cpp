#include "board/board.h"

#include <utility>

#include "board/board_parts.h"
#include "board/settings_flow.h"
#include "render/panel_painter.h"

namespace ledboard {

Board::Board(const Platform& platform) : Board(platform, std::make_unique<BoardParts>(platform)) {}

Board::Board(const Platform& platform, std::unique_ptr<BoardParts> parts)
    : platform_(platform), parts_(std::move(parts)) {}

Board::~Board() { StopWorkers(); }

void Board::StopWorkers() {
  parts_->playback.Stop();
  parts_->schedule.StopAndWait();
  parts_->noticeRunner.Stop();
}

void Board::Create() { parts_->strips.Build(); }

void Board::Start() {
  {
    const auto s = parts_->settings.Current();
    parts_->strips.RecolorUpper(static_cast<uint8_t>(s->colorStdOff), RoleUnlit);
    parts_->strips.RecolorUpper(static_cast<uint8_t>(s->colorStdOn), RoleLit);
    parts_->strips.RecolorUpper(static_cast<uint8_t>(s->colorStdBack), RoleBackground);
  }
  ChooseMode();
  if (ending_) return;  // ended while the mode question was open
  started_ = true;
  const auto s = parts_->settings.Current();
  if (s->scheduleMode != 0) {
    // A board started after an entry's time shows that entry at once.
    parts_->schedule.Start();
    parts_->playback.Pause();  // no playback worker in schedule mode
  } else if (s->clockMode != 0) {
    parts_->clockPicture.Show();
    parts_->clockPicture.StartTicking();
  } else {
    parts_->playback.LoadFirstMessage();
    parts_->playback.Start();
  }
  platform_.window.ShowPointer(false);
}

void Board::ChooseMode() {
  const auto s = parts_->settings.Current();
  if (s->showModeDialog == 0) {
    parts_->settings.RereadScheduleMode();
    return;
  }
  if (platform_.unattended) {
    // Nobody could answer it (a kiosk may have no input device at all): the stored mode.
    parts_->settings.RereadScheduleMode();
    platform_.journal.Write(
        std::string("mode question skipped (unattended): ") +
        (parts_->settings.Current()->scheduleMode != 0 ? "schedule mode" : "normal mode") +
        ", as stored");
    return;
  }
  ModeSelectValues values;
  values.showAtStart = s->showModeDialog;
  values.mode = s->scheduleMode;
  if (platform_.dialogs.RunModeSelectDialog(values)) {
    platform_.store.BeginWrites();
    parts_->settings.ChooseMode(values.mode, values.showAtStart);
    if (!platform_.store.EndWrites()) ReportUnsavedSettings(platform_.window, platform_.store);
  }
}

void Board::OnLeftClick() {
  BoardParts& p = *parts_;
  // A worker that left its loop may still be reloading; let it finish before anything else.
  p.playback.WaitForWorkerLeaving();
  const auto s = p.settings.Current();
  // Whether the click stops the board for the settings (the pointer shows) or starts it.
  bool stops = false;
  if (s->scheduleMode != 0) {
    stops = p.schedule.Scrolling();
    if (stops) {
      p.schedule.Pause();
    } else {
      // The pause may have lasted past an entry's time: the entry of now takes over.
      p.schedule.Start();
    }
  } else if (s->clockMode != 0) {
    p.playback.Pause();
    stops = p.clockPicture.Ticking();
    if (stops) {
      p.clockPicture.StopTicking();
    } else {
      p.clockPicture.StartTicking();
    }
  } else {
    stops = !p.playback.Paused();
    if (stops) {
      p.playback.Pause();  // the worker leaves its loop and opens the settings itself
    } else {
      p.playback.Resume();
    }
  }
  if (stops) {
    platform_.window.ShowPointer(true);
    pointerForPause_ = true;
  } else if (std::exchange(pointerForPause_, false)) {
    // Not after a pause from outside, which never showed it.
    platform_.window.ShowPointer(false);
  }
  // Clock and schedule mode have no playback worker: the settings open here, with no notice
  // scrolling under them.
  if (stops && (s->scheduleMode != 0 || s->clockMode != 0)) {
    StopNotice(s->clockMode != 0 && s->scheduleMode == 0);
    p.flow.Run();
  }
  p.schedule.ForgetLastMatch();
}

void Board::StopNotice(bool clockBack) {
  if (!parts_->noticeRunner.Busy()) return;
  parts_->noticeRunner.Stop();
  if (clockBack) parts_->clockPicture.Show();
}

std::optional<std::string> Board::Notify(std::string text) {
  if (ending_) return "the board is ending";
  if (!parts_->notices.Add(std::move(text))) {
    return std::to_string(kMaxWaitingNotices) +
           " notices wait to be shown already; try again once one has shown";
  }
  return std::nullopt;
}

std::optional<std::string> Board::BusyWithAQuestion() const {
  if (ending_) return "the board is ending";
  if (!started_) return "the board is still starting";
  if (closeRequested_ || parts_->playback.Closing() || platform_.window.ModalOpen()) {
    return "the board waits for an answer in a dialog; try again once it is closed";
  }
  return std::nullopt;
}

std::optional<std::string> Board::Pause() {
  if (std::optional<std::string> busy = BusyWithAQuestion()) return busy;
  BoardParts& p = *parts_;
  const auto s = p.settings.Current();
  if (s->scheduleMode != 0) {
    if (p.schedule.Scrolling()) {
      StopNotice(false);
      p.schedule.Pause();
    }
  } else if (s->clockMode != 0) {
    p.playback.Pause();
    if (p.clockPicture.Ticking()) {
      p.clockPicture.StopTicking();
      StopNotice(true);
    }
  } else if (!p.playback.Paused()) {
    p.playback.Hold();
  }
  return std::nullopt;
}

std::optional<std::string> Board::Resume() {
  if (std::optional<std::string> busy = BusyWithAQuestion()) return busy;
  BoardParts& p = *parts_;
  const auto s = p.settings.Current();
  const bool playback = s->scheduleMode == 0 && s->clockMode == 0;
  // A click's pause whose worker has not yet opened the settings.
  if (playback && pointerForPause_ && !p.playback.Finished())
    return "the settings dialog is opening";
  if (std::exchange(pointerForPause_, false)) platform_.window.ShowPointer(false);
  p.schedule.ForgetLastMatch();
  if (s->scheduleMode != 0) {
    if (!p.schedule.Scrolling()) p.schedule.Start();
  } else if (s->clockMode != 0) {
    if (!p.clockPicture.Ticking()) p.clockPicture.StartTicking();
  } else if (p.playback.Paused()) {
    p.playback.WaitForWorkerLeaving();
    p.playback.Resume();
  }
  return std::nullopt;
}

std::optional<std::string> Board::SwitchDisplay(bool on) {
  if (std::optional<std::string> busy = BusyWithAQuestion()) return busy;
  if (on != displayOff_) return std::nullopt;  // as asked already
  if (std::optional<std::string> why = platform_.window.SwitchDisplay(on)) return why;
  displayOff_ = !on;
  if (!on) {
    pausedForDisplay_ = !State().paused;
    if (pausedForDisplay_) return Pause();
    return std::nullopt;
  }
  if (std::exchange(pausedForDisplay_, false)) return Resume();
  return std::nullopt;
}

BoardState Board::State() const {
  const BoardParts& p = *parts_;
  const auto s = p.settings.Current();
  BoardState state;
  int number = p.playback.MessageNumber();
  if (s->scheduleMode != 0) {
    state.mode = "schedule";
    state.paused = started_ && !p.schedule.Scrolling();
    state.entry = p.schedule.CurrentEntry();
    number = p.schedule.MessageNumber();
  } else if (s->clockMode != 0) {
    state.mode = "clock";
    state.paused = started_ && !p.clockPicture.Ticking();
  } else {
    state.mode = "normal";
    state.paused = p.playback.Paused();
  }
  state.displayOff = displayOff_;
  switch (p.columns.Phase()) {
    case kPhaseStandard:
      // Schedule mode between entries, and the clock after a notice: a blank panel.
      if (s->scheduleMode != 0 ? p.schedule.Busy() && !p.schedule.EntryEmpty()
                               : s->clockMode == 0) {
        state.showing = "comment" + std::to_string(number);
      }
      break;
    case kPhaseSplit:
      state.showing = "split" + std::to_string(number);
      break;
    case kPhaseAnnouncement:
      state.showing = "time";
      break;
    case kPhaseNotice:
      state.showing = "notice";
      break;
    case kPhaseClock:
      state.showing = "clock";
      break;
  }
  if (!started_) state.showing.clear();
  return state;
}

void Board::OnRightClick() {
  WindowServices& window = platform_.window;
  parts_->schedule.HoldForQuestion();
  window.RequestClose();
  window.ShowPointer(true);
  if (parts_->settings.Current()->clockMode != 0) parts_->clockPicture.HoldForQuestion();
  closeRequested_ = true;
}

void Board::OnCloseRequest() {
  WindowServices& window = platform_.window;
  BoardParts& p = *parts_;
  // A right click stopped the scroll and the clock and showed the pointer for the question; a
  // close from the window manager (Alt+F4, its close button) changed none of them.
  const bool fromRightClick = closeRequested_;
  p.playback.BeginClose();
  const MessageAnswer answer = window.ShowMessage("終了しますか？", "終了確認",
                                                  MessageIcon::kQuestion, MessageButtons::kYesNo);
  if (ending_) return;  // a termination signal came while the question was open
  if (answer == MessageAnswer::kYes) {
    ShutDown();
    return;
  }
  if (fromRightClick) {
    window.ShowPointer(false);
    p.schedule.ReleaseAfterQuestion();
  }
  p.playback.EndClose(p.settings.Current()->clockMode == 0 && !p.schedule.Scrolling());
  if (fromRightClick) p.clockPicture.ReleaseAfterQuestion();
  closeRequested_ = false;
}

void Board::OnTerminate() {
  parts_->playback.BeginClose();
  ShutDown();
}

void Board::OnReturnOrEscape() {
  if (parts_->playback.Closing()) ShutDown();
}

void Board::ShutDown() {
  if (std::exchange(ending_, true)) return;
  // The window first: its loops end, including those of open dialogs and boxes, and it opens
  // nothing more, so a worker waiting on a box gets its cancel answer and ends. The stop token
  // ends the schedule worker's sleep at once; no pause is needed around it.
  platform_.window.Quit();
  parts_->schedule.Finish();
}

void Board::OnScheduleTick() {
  parts_->schedule.Tick(closeRequested_);
  if (!parts_->schedule.Busy() || parts_->schedule.EntryEmpty()) ++idleTicks_;
}

uint64_t Board::Progress() const { return parts_->columns.Changes() + idleTicks_; }

bool Board::StandsStill() const {
  return !started_ || ending_ || State().paused || platform_.window.ModalOpen();
}

void Board::OnClockTick() {
  // A waiting notice scrolls over the clock first; the clock comes back at the tick after it.
  if (parts_->noticeRunner.ShowWaiting()) return;
  parts_->clockPicture.Show();
}

void Board::Paint(PaintTarget& target, const PanelLayout& layout) const {
  const PanelPicture picture = parts_->columns.Picture();
  const auto upper = parts_->strips.UpperImages(layout.dotWidth, layout.cellHeight);
  const auto lower = parts_->strips.LowerImages(layout.dotWidth, layout.cellHeight);
  if (!upper || !lower) return;
  PaintPanel(picture, *upper, *lower, layout, target);
}

Rgb Board::BackgroundColor() const { return parts_->strips.Background(); }
const ColumnBuffer& Board::Columns() const { return parts_->columns; }
const DotStrips& Board::Strips() const { return parts_->strips; }

}  // namespace ledboard
