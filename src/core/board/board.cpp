#include "board/board.h"

#include "render/panel_painter.h"

namespace ledboard {
namespace {

// The pauses of the shut-down around the end of the schedule worker's run.
constexpr uint32_t kShutDownPauseMs = 100;

}  // namespace

Board::Board(const Platform& platform)
    : platform_(platform), parts_(platform), playbackWorker_(platform.threads, platform.window) {}

Board::~Board() { StopWorkers(); }

void Board::StopWorkers() {
  parts_.gate.BeginClose();
  playbackWorker_.Stop();
  parts_.schedule.StopAndWait();
}

void Board::Create() { parts_.strips.Build(); }

void Board::Start() {
  WindowServices& window = platform_.window;
  {
    const auto s = parts_.settings.Current();
    parts_.strips.RecolorUpper(static_cast<uint8_t>(s->colorStdOff), RoleUnlit);
    parts_.strips.RecolorUpper(static_cast<uint8_t>(s->colorStdOn), RoleLit);
    parts_.strips.RecolorUpper(static_cast<uint8_t>(s->colorStdBack), RoleBackground);
  }
  ChooseMode();
  const auto s = parts_.settings.Current();
  if (s->scheduleMode != 0) {
    // A board started after an entry's time shows that entry at once.
    parts_.schedule.CatchUp();
    parts_.schedule.SetScrolling(true);
    window.StartScheduleTimer();
    parts_.gate.Pause(true);  // no playback worker in schedule mode
    window.ShowPointer(false);
  } else if (s->clockMode != 0) {
    clockTimerOn_ = true;
    window.ShowPointer(false);
    parts_.clockPicture.Show();
    window.StartClockTimer();
  } else {
    parts_.playback.LoadFirstMessage();
    StartPlayback();
    window.ShowPointer(false);
  }
}

void Board::ChooseMode() {
  const auto s = parts_.settings.Current();
  if (s->showModeDialog == 0) {
    parts_.settings.RereadScheduleMode();
    return;
  }
  ModeSelectValues values;
  values.showAtStart = s->showModeDialog;
  values.mode = s->scheduleMode;
  if (platform_.dialogs.RunModeSelectDialog(values)) {
    parts_.settings.ChooseMode(values.mode, values.showAtStart);
  }
}

void Board::OnLeftClick() {
  WindowServices& window = platform_.window;
  // A worker that left its loop may still be reloading; let it finish before anything else.
  if (!parts_.gate.InLoop()) playbackWorker_.Join();
  const auto s = parts_.settings.Current();
  if (s->scheduleMode != 0 && !parts_.schedule.Scrolling()) {
    // The pause may have lasted past an entry's time: the entry of now takes over.
    parts_.schedule.CatchUp();
    window.StartScheduleTimer();
    parts_.schedule.SetScrolling(true);
    window.ShowPointer(false);
  } else if (s->scheduleMode != 0) {
    window.StopScheduleTimer();
    window.ShowPointer(true);
    parts_.schedule.SetScrolling(false);
    parts_.flow.Run();
  } else if (s->clockMode != 0 && !clockTimerOn_) {
    parts_.gate.Pause(true);
    window.StartClockTimer();
    clockTimerOn_ = true;
    window.ShowPointer(false);
  } else if (s->clockMode != 0) {
    parts_.gate.Pause(true);
    window.StopClockTimer();
    window.ShowPointer(true);
    clockTimerOn_ = false;
    parts_.flow.Run();
  } else if (!parts_.gate.Paused()) {
    parts_.gate.Pause(true);  // the worker leaves its loop and opens the settings itself
    window.ShowPointer(true);
  } else {
    parts_.playback.LeaveClockPicture(parts_.stage);
    parts_.gate.Pause(false);
    window.ShowPointer(false);
    StartPlayback();
  }
  parts_.schedule.ForgetLastMatch();
}

void Board::OnRightClick() {
  WindowServices& window = platform_.window;
  scrollingBeforeQuestion_ = parts_.schedule.Scrolling();
  parts_.schedule.SetScrolling(false);
  window.RequestClose();
  window.ShowPointer(true);
  if (parts_.settings.Current()->clockMode != 0) window.StopClockTimer();
  closeRequested_ = true;
}

void Board::OnCloseRequest() {
  WindowServices& window = platform_.window;
  // A right click stopped the scroll and the clock and showed the pointer for the question; a
  // close from the window manager (Alt+F4, its close button) changed none of them.
  const bool fromRightClick = closeRequested_;
  parts_.gate.BeginClose();
  const MessageAnswer answer = window.ShowMessage("終了しますか？", "終了確認",
                                                  MessageIcon::kQuestion, MessageButtons::kYesNo);
  if (answer == MessageAnswer::kYes) {
    ShutDown();
    return;
  }
  if (fromRightClick) {
    window.ShowPointer(false);
    parts_.schedule.SetScrolling(scrollingBeforeQuestion_);
  }
  const bool restart = parts_.settings.Current()->clockMode == 0 && !parts_.schedule.Scrolling();
  if (parts_.gate.EndClose(restart)) StartPlaybackWorker();
  if (fromRightClick && clockTimerOn_) window.StartClockTimer();
  closeRequested_ = false;
}

void Board::OnTerminate() {
  parts_.gate.BeginClose();
  ShutDown();
}

void Board::OnReturnOrEscape() {
  if (parts_.gate.Closing()) ShutDown();
}

void Board::ShutDown() {
  platform_.window.StopScheduleTimer();
  platform_.clock.Sleep(kShutDownPauseMs);
  parts_.schedule.EndRun();
  platform_.clock.Sleep(kShutDownPauseMs);
  parts_.schedule.Wait();
  platform_.window.Quit();
}

void Board::StartPlayback() {
  if (parts_.gate.Enter()) StartPlaybackWorker();
}

void Board::StartPlaybackWorker() {
  playbackWorker_.Start([this](std::stop_token stop) { RunPlaybackWorker(stop); });
}

void Board::RunPlaybackWorker(std::stop_token stop) {
  // Only a pause opens the settings: a declined exit question clears the close again at once,
  // and must not make this worker act as if the board had been clicked.
  if (parts_.playback.Run(parts_.gate, stop) == PlaybackGate::Pass::kPaused) {
    parts_.flow.Run();
    // The paused picture in the new fonts and with any edits made to its files.
    parts_.playback.ReloadCurrent();
  }
  platform_.window.RequestRepaint();
}

void Board::OnScheduleTick() { parts_.schedule.Tick(closeRequested_); }

void Board::OnClockTick() { parts_.clockPicture.Show(); }

void Board::Paint(PaintTarget& target, const PanelLayout& layout) const {
  Paint(target, layout, parts_.columns.Picture(), nullptr);
}

void Board::Paint(PaintTarget& target, const PanelLayout& layout, const PanelPicture& picture,
                  const PanelPart* part) const {
  const auto upper = parts_.strips.UpperImages(layout.dotWidth, layout.cellHeight);
  const auto lower = picture.phase == kPhaseSplit
                         ? parts_.strips.LowerImages(layout.dotWidth, layout.cellHeight)
                         : upper;
  if (!upper || !lower) return;
  PaintPanel(picture, *upper, *lower, layout, target, part);
}

}  // namespace ledboard
