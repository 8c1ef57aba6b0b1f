/*
 * Turns a BoardState into text for readers outside the board: one line of JSON with its strings
 * escaped, and a short phrase for people. Both depend on nothing but the state passed in.
 */
#include "control/board_state.h"

#include <cstdio>

namespace ledboard {

std::string JsonQuoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      out += code;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string BoardStateJson(const BoardState& state) {
  return "{\"mode\":" + JsonQuoted(state.mode) + ",\"message\":" + JsonQuoted(state.showing) +
         ",\"paused\":" + (state.paused ? "true" : "false") +
         ",\"last_problem\":" + JsonQuoted(state.lastProblem) +
         ",\"display\":" + (state.displayOff ? "\"off\"" : "\"on\"") + "}";
}

std::string BoardStateSummary(const BoardState& state) {
  std::string showing;
  const std::string& s = state.showing;
  auto number = [&](std::size_t from) { return s.substr(from) + "/10"; };
  if (s.rfind("comment", 0) == 0) {
    showing = "standard " + number(7);
  } else if (s.rfind("split", 0) == 0) {
    showing = "split " + number(5);
  } else if (s == "time") {
    showing = "time announcement";
  } else if (s == "notice" || s == "clock") {
    showing = s;
  } else {
    showing = "blank";
  }
  if (state.mode == "schedule") {
    showing = state.entry > 0 ? "schedule entry " + std::to_string(state.entry) + ": " + showing
                              : "schedule, no entry yet: " + showing;
  }
  // The display is tested first, so a dark board that is also paused reads "display off: standard
  // 3/10", without "paused".
  if (state.displayOff) return "display off: " + showing;
  return state.paused ? "paused: " + showing : showing;
}

}  // namespace ledboard
