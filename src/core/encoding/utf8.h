#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledboard {

// A character of a text read as UTF-8: its bytes are a view into that text, valid while the
// text is.
struct Utf8Character {
  char32_t code = 0;
  std::string_view bytes;  // its one to four bytes
};

// The characters of valid UTF-8; nothing for invalid UTF-8 (a stray continuation byte, an
// overlong form, a surrogate, a code beyond U+10FFFF or a sequence cut off at the end).
std::optional<std::vector<Utf8Character>> SplitUtf8(const std::string& text);

// A text read as UTF-8 whatever it holds: each sequence that is not UTF-8 (a byte that starts
// none, or a start and the continuation bytes that follow it) is one bad sequence.
struct Utf8Reading {
  std::vector<Utf8Character> characters;  // a bad sequence as U+FFFD with its bytes
  std::size_t badSequences = 0;
  std::size_t multiByte = 0;  // characters of two bytes or more that are good UTF-8
};
Utf8Reading ReadUtf8(const std::string& text);

}  // namespace ledboard
