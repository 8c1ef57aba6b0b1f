#pragma once

#include <string>

namespace ledboard {

// What the board is doing, as its status and its bus properties tell it.
struct BoardState {
  std::string mode;     // "normal", "clock" or "schedule"
  std::string showing;  // "comment3", "split3", "time", "clock", "notice", or "" for nothing
  bool paused = false;
  std::string lastProblem;  // the last line the board wrote to its journal, or ""
  int entry = 0;            // schedule mode: the entry that took over last, 1 to 10; else 0
  bool displayOff = false;  // the screen is switched off
  friend bool operator==(const BoardState&, const BoardState&) = default;
};

// One line of JSON:
// {"mode":"normal","message":"comment3","paused":false,"last_problem":"","display":"on"}.
std::string BoardStateJson(const BoardState& state);

// The state in a few words, for a service manager's status line: "standard 3/10", "split 3/10",
// "time announcement", "notice", "clock", "blank", "schedule entry 2: standard 3/10",
// "paused: …".
std::string BoardStateSummary(const BoardState& state);

// A JSON string of UTF-8 text, quoted, its quotes, backslashes and control characters escaped.
std::string JsonQuoted(const std::string& text);

}  // namespace ledboard
