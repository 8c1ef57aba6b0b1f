#include "control/board_state.h"

#include <cstdio>

namespace ledboard {
namespace {

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text) {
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

}  // namespace

std::string BoardStateJson(const BoardState& state) {
  return "{\"mode\":" + JsonString(state.mode) + ",\"message\":" + JsonString(state.showing) +
         ",\"paused\":" + (state.paused ? "true" : "false") +
         ",\"last_problem\":" + JsonString(state.lastProblem) + "}";
}

}  // namespace ledboard
