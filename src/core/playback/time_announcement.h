#pragma once

#include <string>

#include "platform/clock.h"

namespace ledboard {

// Every character of a single-byte text (blanks and digits) in its full-width code page 932
// form: the blank 0x81 0x40, the digits 0x82 0x4F to 0x82 0x58.
std::string ToFullWidth(const std::string& text);

// "只今の時刻　" and the month, day, hour and minute, each as two full-width places (a blank
// before a single digit) with its unit, in code page 932: 36 bytes.
std::string TimeAnnouncementText(const LocalTime& now);

// The clock's text: "HH:MM", with a blank for the colon when it is not shown.
std::string ClockText(const LocalTime& now, bool colonShown);

}  // namespace ledboard
