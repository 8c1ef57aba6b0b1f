#pragma once

#include <stop_token>

#include "board/board_parts.h"
#include "panel/panel_geometry.h"
#include "platform/platform.h"
#include "platform/worker.h"
#include "render/paint_target.h"
#include "render/panel_painter.h"

namespace ledboard {

// The board: receives the window's events and coordinates the parts that do the work. It
// draws and talks to the user only through the platform, so it runs in tests without a
// display. Every event handler runs on the GUI thread.
class Board {
 public:
  // Reads every setting and builds the fonts (the window does not exist yet).
  explicit Board(const Platform& platform);
  // Stops and waits for both workers.
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // The window exists: the dot strips are built in its colours.
  void Create();
  // Start-up: the standard colours, the mode question, then one mode.
  void Start();
  // Normal playback: pauses (the worker then opens the settings) or resumes. Clock and
  // schedule mode: starts the mode's timer, or stops it and opens the settings.
  void OnLeftClick();
  // Stops the clock and a scrolling schedule message and asks the exit question.
  void OnRightClick();
  // "終了しますか？": Yes shuts down; No puts the board back as it was.
  void OnCloseRequest();
  // Enter and Escape: swallowed, unless the exit question was answered Yes.
  void OnReturnOrEscape();
  // Ends the board as Yes to the exit question does, without asking (a termination signal).
  void OnTerminate();
  void OnScheduleTick();
  void OnClockTick();
  // Draws the dots of the picture the columns hold in a layout (the background around them is
  // the window's).
  void Paint(PaintTarget& target, const PanelLayout& layout = kActualSizeLayout) const;
  // Draws a picture taken from the columns, or the part of it given.
  void Paint(PaintTarget& target, const PanelLayout& layout, const PanelPicture& picture,
             const PanelPart* part) const;
  // The window's background colour.
  Rgb BackgroundColor() const { return parts_.strips.Background(); }
  // Stops and waits for both workers; safe to call more than once.
  void StopWorkers();

  const ColumnBuffer& Columns() const { return parts_.columns; }
  const DotStrips& Strips() const { return parts_.strips; }
  const BoardSettings& CurrentSettings() const { return parts_.settings; }
  const BoardFonts& Fonts() const { return parts_.fonts; }
  int MessageNumber() const { return parts_.playback.MessageNumber(); }
  bool PlaybackInLoop() const { return parts_.gate.InLoop(); }
  bool PlaybackFinished() const { return playbackWorker_.Finished(); }
  bool Paused() const { return parts_.gate.Paused(); }
  const ScheduleEngine& Schedule() const { return parts_.schedule; }

 private:
  void ChooseMode();
  // Starts a playback worker unless one is inside its loop.
  void StartPlayback();
  void StartPlaybackWorker();
  void RunPlaybackWorker(std::stop_token stop);
  // The end of the exit question's Yes: timers and the schedule worker stopped, the run ended.
  void ShutDown();

  const Platform platform_;
  BoardParts parts_;
  bool clockTimerOn_ = false;             // GUI thread
  bool closeRequested_ = false;           // GUI thread
  bool scrollingBeforeQuestion_ = false;  // GUI thread
  Worker playbackWorker_;                 // last: it is stopped before the parts it uses go
};

}  // namespace ledboard
