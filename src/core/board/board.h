#pragma once

#include <memory>
#include <optional>
#include <string>

#include "control/board_commands.h"
#include "panel/panel_geometry.h"
#include "platform/platform.h"
#include "render/paint_target.h"

namespace ledboard {

struct BoardParts;
class ColumnBuffer;
class DotStrips;
struct Settings;

// The board: receives the window's events and chooses what each means in the mode the board
// is in; the parts do the work. It draws and talks to the user only through the platform, so
// it runs in tests without a display. Every event handler runs on the GUI thread, and so do
// the commands from outside.
class Board : public BoardCommands {
 public:
  // Reads every setting and builds the fonts (the window does not exist yet).
  explicit Board(const Platform& platform);
  // The same on parts made for this platform by the caller, who may look into them.
  Board(const Platform& platform, std::unique_ptr<BoardParts> parts);
  // Stops and waits for both workers.
  ~Board() override;
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // The window exists: the dot strips are built in its colours.
  void Create();
  // Start-up: the standard colours, the mode question, then one mode.
  void Start();
  // Normal playback: pauses (the worker then opens the settings) or resumes. Clock and
  // schedule mode: starts the mode's ticks, or stops them and opens the settings.
  void OnLeftClick();
  // Stops the clock and a scrolling schedule message and asks the exit question.
  void OnRightClick();
  // "終了しますか？": Yes shuts down; No puts the board back as it was.
  void OnCloseRequest();
  // Enter and Escape: swallowed, unless the exit question was answered Yes.
  void OnReturnOrEscape();
  // Ends the board as Yes to the exit question does, without asking (a termination signal).
  void OnTerminate();
  std::optional<std::string> Notify(std::string text) override;
  std::optional<std::string> Pause() override;
  std::optional<std::string> Resume() override;
  std::optional<std::string> SwitchDisplay(bool on) override;
  BoardState State() const override;
  void OnScheduleTick();
  void OnClockTick();
  // Grows while the board shows something that moves: the panel changes (each scroll step,
  // each message, each tick of the clock), and each schedule tick while no entry's messages
  // scroll. It stands still when a worker is stuck, and while the board stands still on
  // purpose (StandsStill).
  uint64_t Progress() const;
  // Whether a mode has begun (the mode question, if any, is behind it).
  bool Started() const { return started_; }
  // Whether the board is still for a reason: starting, paused, a box or dialog open, ending.
  bool StandsStill() const;
  // Draws the dots of the picture the columns hold in a layout (the background around them is
  // the window's).
  void Paint(PaintTarget& target, const PanelLayout& layout = kActualSizeLayout) const;
  // The window's background colour.
  Rgb BackgroundColor() const;
  // Stops and waits for both workers; safe to call more than once.
  void StopWorkers();

  const ColumnBuffer& Columns() const;
  const DotStrips& Strips() const;

 private:
  void ChooseMode();
  // The end of the exit question's Yes or of a termination signal: the window's loops end, the
  // ticks and the schedule worker stop.
  void ShutDown();
  // Why a pause or resume from outside cannot be done now, if it cannot.
  std::optional<std::string> BusyWithAQuestion() const;
  // Cuts a notice short that scrolls over the clock or between entries; clockBack: the clock
  // picture is drawn again at once.
  void StopNotice(bool clockBack);

  const Platform platform_;
  std::unique_ptr<BoardParts> parts_;
  bool closeRequested_ = false;    // GUI thread
  bool ending_ = false;            // GUI thread: ShutDown has begun
  bool started_ = false;           // GUI thread: a mode has begun
  bool pointerForPause_ = false;   // GUI thread: a click's pause shows the pointer
  uint64_t idleTicks_ = 0;         // GUI thread: schedule ticks with no entry's messages moving
  bool displayOff_ = false;        // GUI thread: the screen is switched off
  bool pausedForDisplay_ = false;  // GUI thread: the switch off paused the board
};

}  // namespace ledboard
