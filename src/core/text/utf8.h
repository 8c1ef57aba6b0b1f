#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ledboard {

struct Utf8Character {
  char32_t code = 0;
  std::string bytes;  // its one to four bytes
};

// The characters of valid UTF-8; nothing for invalid UTF-8 (a stray continuation byte, an
// overlong form, a surrogate, a code beyond U+10FFFF or a sequence cut off at the end).
std::optional<std::vector<Utf8Character>> SplitUtf8(const std::string& text);

}  // namespace ledboard
