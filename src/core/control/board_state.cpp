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
         ",\"last_problem\":" + JsonQuoted(state.lastProblem) + "}";
}

}  // namespace ledboard
