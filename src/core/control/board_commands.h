#pragma once

#include <optional>
#include <string>

#include "control/board_state.h"

namespace ledboard {

// What a running board does when told from outside. Each command returns why it was refused,
// or nothing when it was done.
//
// Threads: the GUI thread.
class BoardCommands {
 public:
  virtual ~BoardCommands() = default;
  // Shows text (code page 932) once, as the next message.
  virtual std::optional<std::string> Notify(std::string text) = 0;
  // What a left click does, without the settings: the board stands still, or goes on.
  virtual std::optional<std::string> Pause() = 0;
  virtual std::optional<std::string> Resume() = 0;
  // The screen off (the board pauses: nothing is drawn for a dark screen) or on again (it goes
  // on where it was, unless it was paused before).
  virtual std::optional<std::string> SwitchDisplay(bool on) = 0;
  // Everything but the last problem, which the journal knows.
  virtual BoardState State() const = 0;
};

}  // namespace ledboard
