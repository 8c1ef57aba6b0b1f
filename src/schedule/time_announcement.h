#pragma once

#include <string>

namespace ledboard {

// Every character of a single-byte text (blanks and digits) in its full-width code page 932
// form: the blank 0x81 0x40, the digits 0x82 0x4F to 0x82 0x58.
std::string ToFullWidth(const std::string& text);

}  // namespace ledboard
