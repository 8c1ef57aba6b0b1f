/*
 * Builds the sentence that tells the current date and time in full-width characters and leaves it
 * in the shared text buffer, its length in bytes, ready for a layout pass.
 */
#include "schedule/time_announcement.h"

#include <cstdio>
#include <cstring>

#include "app/display_dialog.h"

namespace ledboard {

std::string ToFullWidth(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      out += '\x82';
      // The digits follow one another in the code page: '7' gives 0x4F + 7 = 0x56.
      out += static_cast<char>(0x4F + (c - '0'));
    } else if (c == ' ') {
      out += "\x81\x40";
    } else {
      out += c;
    }
  }
  return out;
}

void DisplayDialog::ComposeTimeAnnouncement() {
  // "只今の時刻　" and the units 月, 日, 時, 分 in code page 932.
  std::string text = "\x91\xFC\x8D\xA1\x82\xCC\x8E\x9E\x8D\x8F\x81\x40";
  const LocalTime now = platform_.clock.Now();
  const int values[4] = {now.month + 1, now.day, now.hour, now.minute};
  const char* units[4] = {"\x8C\x8E", "\x93\xFA", "\x8E\x9E", "\x95\xAA"};
  for (int i = 0; i < 4; ++i) {
    char digits[16];
    // Padded to two places, so a 5 becomes a full-width blank and a full-width 5 and the text
    // keeps its length.
    std::snprintf(digits, sizeof digits, "%2d", values[i]);
    text += ToFullWidth(digits);
    text += units[i];
  }
  const std::size_t length = std::min<std::size_t>(text.size(), kTextBufferSize - 1);
  std::memcpy(state_.textBuffer, text.data(), length);
  state_.textBuffer[length] = 0;
  state_.textLength = static_cast<uint32_t>(length);
}

}  // namespace ledboard
