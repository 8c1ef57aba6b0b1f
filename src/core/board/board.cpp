#include "board/board.h"

#include "render/panel_painter.h"

namespace ledboard {
namespace {

// The pauses of the shut-down around the end of the schedule worker's run.
constexpr uint32_t kShutDownPauseMs = 100;

}  // namespace

Board::Board(const Platform& platform)
    : platform_(platform),
      settings_(platform.store),
      fonts_(platform.glyphs, platform.store, platform.codec),
      strips_(platform.window),
      stage_(columns_, fonts_, platform.window, platform.dialogs),
      loader_(platform.files, platform.window, platform.codec),
      messages_(loader_, stage_, strips_, settings_, platform.clock),
      clockPicture_(stage_, messages_, columns_, platform.window, platform.clock),
      playback_(columns_, messages_, settings_, platform.window, platform.clock),
      flow_(settings_, fonts_, strips_, columns_, stage_, platform.dialogs, platform.window),
      schedule_(columns_, messages_, clockPicture_, stage_, settings_, platform.window,
                platform.clock, platform.threads),
      playbackWorker_(platform.threads, platform.window) {}

Board::~Board() { StopWorkers(); }

void Board::StopWorkers() {
  gate_.BeginClose();
  playbackWorker_.Stop();
  schedule_.StopAndWait();
}

void Board::Create() { strips_.Build(); }

void Board::Start() {
  WindowServices& window = platform_.window;
  {
    const auto s = settings_.Current();
    strips_.RecolorUpper(static_cast<uint8_t>(s->colorStdOff), RoleUnlit);
    strips_.RecolorUpper(static_cast<uint8_t>(s->colorStdOn), RoleLit);
    strips_.RecolorUpper(static_cast<uint8_t>(s->colorStdBack), RoleBackground);
  }
  ChooseMode();
  const auto s = settings_.Current();
  if (s->scheduleMode != 0) {
    schedule_.SetScrolling(true);
    window.StartScheduleTimer();
    gate_.Pause(true);  // no playback worker in schedule mode
    window.ShowPointer(false);
  } else if (s->clockMode != 0) {
    clockTimerOn_ = true;
    window.ShowPointer(false);
    clockPicture_.Show();
    window.StartClockTimer();
  } else {
    playback_.LoadFirstMessage();
    StartPlayback();
    window.ShowPointer(false);
  }
}

void Board::ChooseMode() {
  const auto s = settings_.Current();
  if (s->showModeDialog == 0) {
    settings_.RereadScheduleMode();
    return;
  }
  ModeSelectValues values;
  values.showAtStart = s->showModeDialog;
  values.mode = s->scheduleMode;
  if (platform_.dialogs.RunModeSelectDialog(values)) {
    settings_.ChooseMode(values.mode, values.showAtStart);
  }
}

void Board::OnLeftClick() {
  WindowServices& window = platform_.window;
  // A worker that left its loop may still be reloading; let it finish before anything else.
  if (!gate_.InLoop()) playbackWorker_.Join();
  const auto s = settings_.Current();
  if (s->scheduleMode != 0 && !schedule_.Scrolling()) {
    window.StartScheduleTimer();
    schedule_.SetScrolling(true);
    window.ShowPointer(false);
  } else if (s->scheduleMode != 0) {
    window.StopScheduleTimer();
    window.ShowPointer(true);
    schedule_.SetScrolling(false);
    flow_.Run();
  } else if (s->clockMode != 0 && !clockTimerOn_) {
    gate_.Pause(true);
    window.StartClockTimer();
    clockTimerOn_ = true;
    window.ShowPointer(false);
  } else if (s->clockMode != 0) {
    gate_.Pause(true);
    window.StopClockTimer();
    window.ShowPointer(true);
    clockTimerOn_ = false;
    flow_.Run();
  } else if (!gate_.Paused()) {
    gate_.Pause(true);  // the worker leaves its loop and opens the settings itself
    window.ShowPointer(true);
  } else {
    playback_.LeaveClockPicture(stage_);
    gate_.Pause(false);
    window.ShowPointer(false);
    StartPlayback();
  }
  schedule_.ForgetLastMatch();
}

void Board::OnRightClick() {
  WindowServices& window = platform_.window;
  scrollingBeforeQuestion_ = schedule_.Scrolling();
  schedule_.SetScrolling(false);
  window.RequestClose();
  window.ShowPointer(true);
  if (settings_.Current()->clockMode != 0) window.StopClockTimer();
  closeRequested_ = true;
}

void Board::OnCloseRequest() {
  WindowServices& window = platform_.window;
  gate_.BeginClose();
  const MessageAnswer answer = window.ShowMessage("終了しますか？", "終了確認",
                                                  MessageIcon::kQuestion, MessageButtons::kYesNo);
  if (answer == MessageAnswer::kYes) {
    ShutDown();
    return;
  }
  window.ShowPointer(false);
  schedule_.SetScrolling(scrollingBeforeQuestion_);
  const bool restart = settings_.Current()->clockMode == 0 && !schedule_.Scrolling();
  if (gate_.EndClose(restart)) StartPlaybackWorker();
  if (clockTimerOn_) window.StartClockTimer();
  closeRequested_ = false;
}

void Board::OnOkOrCancel() {
  if (gate_.Closing()) ShutDown();
}

void Board::ShutDown() {
  platform_.window.StopScheduleTimer();
  platform_.clock.Sleep(kShutDownPauseMs);
  schedule_.EndRun();
  platform_.clock.Sleep(kShutDownPauseMs);
  schedule_.Wait();
  platform_.window.Quit();
}

void Board::StartPlayback() {
  if (gate_.Enter()) StartPlaybackWorker();
}

void Board::StartPlaybackWorker() {
  playbackWorker_.Start([this](std::stop_token stop) { RunPlaybackWorker(stop); });
}

void Board::RunPlaybackWorker(std::stop_token stop) {
  // Only a pause opens the settings: a declined exit question clears the close again at once,
  // and must not make this worker act as if the board had been clicked.
  if (playback_.Run(gate_, stop) == PlaybackGate::Pass::kPaused) {
    flow_.Run();
    // The paused picture in the new fonts and with any edits made to its files.
    playback_.ReloadCurrent();
  }
  platform_.window.RequestRepaint();
}

void Board::OnScheduleTick() { schedule_.Tick(closeRequested_); }

void Board::OnClockTick() { clockPicture_.Show(); }

void Board::Paint(PaintTarget& target, PanelOrigin origin) const {
  const PanelPicture picture = columns_.Picture();
  const auto upper = strips_.UpperImages();
  const auto lower = picture.phase == kPhaseSplit ? strips_.LowerImages() : upper;
  if (!upper || !lower) return;
  PaintPanel(picture, *upper, *lower, origin, target);
}

}  // namespace ledboard
