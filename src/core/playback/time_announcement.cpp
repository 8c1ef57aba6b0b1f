/*
 * Builds the announcement and clock texts from a local time, the announcement in code page 932 and
 * the clock in plain ASCII.
 */
#include "playback/time_announcement.h"

#include <cstdio>

namespace ledboard {

std::string ToFullWidth(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      out += '\x82';
      // '7' becomes 0x4F + 7 = 0x56, after the lead byte 0x82.
      out += static_cast<char>(0x4F + (c - '0'));
    } else if (c == ' ') {
      out += "\x81\x40";
    } else {
      out += c;
    }
  }
  return out;
}

std::string TimeAnnouncementText(const LocalTime& now) {
  // "只今の時刻　" and the units 月, 日, 時, 分 in code page 932.
  std::string text = "\x91\xFC\x8D\xA1\x82\xCC\x8E\x9E\x8D\x8F\x81\x40";
  // The month counts from 0, so 0 is announced as 1.
  const int values[4] = {now.month + 1, now.day, now.hour, now.minute};
  const char* units[4] = {"\x8C\x8E", "\x93\xFA", "\x8E\x9E", "\x95\xAA"};
  for (int i = 0; i < 4; ++i) {
    char digits[16];
    // Padding to two places keeps the length fixed: 5 becomes a blank and a 5, four bytes once
    // widened.
    std::snprintf(digits, sizeof digits, "%2d", values[i]);
    text += ToFullWidth(digits);
    text += units[i];
  }
  return text;
}

std::string ClockText(const LocalTime& now, bool colonShown) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%c%02d", now.hour % 100, colonShown ? ':' : ' ',
                now.minute % 100);
  return text;
}

}  // namespace ledboard
