/*
 * Moves the board between schedule, clock and message playback in answer to mouse, close and timer
 * events. The constructor fills the state from the store, OnInitDialog picks the mode, and the
 * handlers then steer through flags in PanelState. Schedule mode wins over clock mode, and
 * playback runs when both are off. Leaving goes from OnClose through OnCommand, and StopWorkers
 * joins what still runs.
 */
#include "app/display_dialog.h"

#include "app/settings_keys.h"
#include "app/settings_reader.h"

namespace ledboard {

DisplayDialog::DisplayDialog(const Platform& platform) : platform_(platform) {
  SettingsStore& store = platform_.store;
  state_.logFont16 = ReadLogFont(store, kSectionFont16, -16);
  state_.font16.Set(platform_.glyphs.CreateFont(state_.logFont16));
  state_.logFont32 = ReadLogFont(store, kSectionFont32, -32);
  state_.font32.Set(platform_.glyphs.CreateFont(state_.logFont32));
  state_.clockLogFont = DefaultLogFont(-16);
  state_.clockFont.Set(platform_.glyphs.CreateFont(state_.clockLogFont));
  ReadDataSettings(store, state_);
}

DisplayDialog::~DisplayDialog() { StopWorkers(); }

// Both flags are set before the wait, since they ask the workers to end. The joinable checks let
// the destructor's call, coming after the one in InitInstance, find nothing left to join.
void DisplayDialog::StopWorkers() {
  state_.closing = 1;
  state_.scheduleRunFlag = 0;
  platform_.window.WaitUntil([this] { return playbackEnded_.load() && scheduleEnded_.load(); });
  if (playbackThread_.joinable()) playbackThread_.join();
  if (scheduleThread_.joinable()) scheduleThread_.join();
}

bool DisplayDialog::OnInitDialog() {
  WindowServices& window = platform_.window;
  RecolorUpperStrip(state_.colorStdOff, RoleUnlit);
  RecolorUpperStrip(state_.colorStdOn, RoleLit);
  RecolorUpperStrip(state_.colorStdBack, RoleBackground);
  RunModeChoice();
  if (state_.scheduleMode != 0) {
    state_.scheduleTimerOn = 1;
    window.SetTimer(kScheduleTimer, kTimerPeriodMs);
    state_.paused = 1;
    window.ShowCursor(false);
  } else if (state_.clockMode != 0) {
    state_.clockTimerOn = 1;
    window.ShowCursor(false);
    ShowClock();
    window.SetTimer(kClockTimer, kTimerPeriodMs);
  } else {
    state_.startingUp = 1;
    LoadMessageFile(NumberedKey("comment%d.txt", state_.messageNumber));
    state_.startingUp = 0;
    LayoutStandardText();
    StartPlaybackWorker();
    window.ShowCursor(false);
  }
  return true;
}

void DisplayDialog::RunModeChoice() {
  if (state_.showModeDialog != 0) {
    ModeSelectValues values;
    values.showAtStart = state_.showModeDialog;
    values.mode = state_.scheduleMode;
    // A cancelled dialog keeps the mode already read and writes nothing. An accepted one reduces
    // the mode to 0 or 1 here but stores the dialog's own value.
    if (platform_.dialogs.RunModeSelectDialog(values)) {
      state_.scheduleMode = values.mode != 0 ? 1 : 0;
      platform_.store.WriteProfileInt(kSectionData, "Schedule", values.mode);
      platform_.store.WriteProfileInt(kSectionData, "Start", values.showAtStart);
      state_.showModeDialog = values.showAtStart;
    }
  } else {
    state_.scheduleMode = platform_.store.GetProfileInt(kSectionData, "Schedule", 0);
  }
}

void DisplayDialog::OnLButtonDown() {
  WindowServices& window = platform_.window;
  // A worker that left its loop may still be reloading; let it finish before the next one.
  JoinFinishedPlaybackWorker();
  // The timer flag tells which half of the toggle this click is: 0 starts the ticks, otherwise
  // they stop and the settings open. Playback uses paused in its place.
  if (state_.scheduleMode != 0 && state_.scheduleTimerOn == 0) {
    window.SetTimer(kScheduleTimer, kTimerPeriodMs);
    state_.scheduleTimerOn = 1;
    window.ShowCursor(false);
  } else if (state_.scheduleMode != 0) {
    window.KillTimer(kScheduleTimer);
    window.ShowCursor(true);
    state_.scheduleTimerOn = 0;
    EditSettings();
  } else if (state_.clockMode != 0 && state_.clockTimerOn == 0) {
    state_.paused = 1;
    window.SetTimer(kClockTimer, kTimerPeriodMs);
    state_.clockTimerOn = 1;
    window.ShowCursor(false);
  } else if (state_.clockMode != 0) {
    state_.paused = 1;
    window.KillTimer(kClockTimer);
    window.ShowCursor(true);
    state_.clockTimerOn = 0;
    EditSettings();
  } else if (state_.paused == 0) {
    state_.paused = 1;
    window.ShowCursor(true);
  } else {
    if (state_.phase == kPhaseClock) {
      state_.phase = kPhaseAnnouncement;
      state_.messageNumber = 10;
      state_.textLength = 0;
      BlankSpan32(0);
      BlankSpan32(12);
    }
    state_.paused = 0;
    window.ShowCursor(false);
    StartPlaybackWorker();
  }
  state_.scheduleLastHour = 0;
  state_.scheduleLastMin = 0;
}

void DisplayDialog::OnRButtonDown() {
  WindowServices& window = platform_.window;
  // Saved before it is cleared, so that OnClose can put it back on No. clockTimerOn stays set
  // though its timer is killed, which tells OnClose to set that timer again.
  state_.savedScheduleTimerOn = state_.scheduleTimerOn.load();
  state_.scheduleTimerOn = 0;
  window.PostClose();
  window.ShowCursor(true);
  if (state_.clockMode != 0) window.KillTimer(kClockTimer);
  state_.closeRequested = 1;
}

void DisplayDialog::OnClose() {
  WindowServices& window = platform_.window;
  // Raised before the question because OnCommand swallows OK and Cancel while closing is 0, and
  // the Yes path goes through it.
  state_.closing = 1;
  MessageAnswer answer = window.MessageBox("終了しますか？", "終了確認", MessageIcon::kQuestion,
                                           MessageButtons::kYesNo);
  if (answer == MessageAnswer::kYes) {
    OnCommand(kIdCancel);
    return;
  }
  state_.closing = 0;
  window.ShowCursor(false);
  state_.scheduleTimerOn = state_.savedScheduleTimerOn.load();
  // A playback worker may have ended while closing was set, so No starts a new one, but only when
  // playback is the active mode and is not paused.
  if (state_.clockMode == 0 && state_.scheduleTimerOn == 0 && state_.paused == 0 &&
      !state_.worker) {
    StartPlaybackWorker();
  }
  if (state_.clockTimerOn != 0) window.SetTimer(kClockTimer, kTimerPeriodMs);
  state_.closeRequested = 0;
}

bool DisplayDialog::OnCommand(int id) {
  if ((id == kIdOk || id == kIdCancel) && state_.closing == 0) return true;
  WindowServices& window = platform_.window;
  // The timer goes first so that no new tick reaches CheckSchedule; the run flag must then fall
  // before the schedule worker is awaited.
  window.KillTimer(kScheduleTimer);
  platform_.clock.Sleep(100);
  state_.scheduleRunFlag = 0;
  platform_.clock.Sleep(100);
  JoinScheduleWorker();
  window.EndModalRun();
  return false;
}

void DisplayDialog::StartPlaybackWorker() {
  if (state_.worker) return;
  // This must come before worker is raised, or it would return at once, and assigning to a thread
  // that is still joinable calls std::terminate.
  JoinFinishedPlaybackWorker();
  state_.worker = true;
  // Lowered before the thread starts; lowered afterwards, it could overwrite the true of a short
  // run and leave later waits without an end.
  playbackEnded_ = false;
  playbackThread_ = platform_.threads.Start([this] {
    RunPlayback();
    playbackEnded_ = true;
  });
}

void DisplayDialog::JoinFinishedPlaybackWorker() {
  if (state_.worker) return;
  platform_.window.WaitUntil([this] { return playbackEnded_.load(); });
  if (playbackThread_.joinable()) playbackThread_.join();
}

void DisplayDialog::JoinScheduleWorker() {
  platform_.window.WaitUntil([this] { return scheduleEnded_.load(); });
  if (scheduleThread_.joinable()) scheduleThread_.join();
}

void DisplayDialog::OnTimer(int id) {
  if (id == kScheduleTimer) {
    CheckSchedule();
  } else if (id == kClockTimer) {
    ShowClock();
  }
}

}  // namespace ledboard
