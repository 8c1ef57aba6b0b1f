/*
 * Cuts a typed list at its commas in one pass over its UTF-8 bytes and sorts the trimmed parts
 * into message numbers, surplus numbers and everything else. ParseNumberList keeps just the
 * numbers.
 */
#include "schedule/number_list.h"

#include <string_view>

#include "encoding/half_width_numbers.h"

namespace ledboard {
namespace {

// The commas and blanks of a list, as a Japanese input method may type them too.
constexpr std::string_view kCommas[] = {",", "\xEF\xBC\x8C", "\xE3\x80\x81"};  // , ， 、
constexpr std::string_view kBlanks[] = {" ", "\t", "\xE3\x80\x80"};            // blank, tab, 　

// The length of the mark of the kind that text holds at position at; 0 for none.
template <std::size_t N>
std::size_t MarkAt(std::string_view text, std::size_t at, const std::string_view (&marks)[N]) {
  for (std::string_view mark : marks) {
    if (text.substr(at, mark.size()) == mark) return mark.size();
  }
  return 0;
}

std::string_view Trimmed(std::string_view part) {
  while (const std::size_t n = MarkAt(part, 0, kBlanks)) part.remove_prefix(n);
  // Blanks of different kinds may alternate at the end, so every removal starts another round over
  // all kinds.
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (std::string_view blank : kBlanks) {
      if (!part.ends_with(blank)) continue;
      part.remove_suffix(blank.size());
      trimmed = true;
    }
  }
  return part;
}

// The whole part must match after conversion, so 0 and 11 are no message numbers; the result is
// then 0.
int MessageNumberOf(std::string_view part) {
  const std::string plain = HalfWidthNumberText(std::string(part));
  static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (int i = 0; i < 10; ++i) {
    if (plain == kNumbers[i]) return i + 1;
  }
  return 0;
}

}  // namespace

NumberListReading ReadNumberList(const std::string& text) {
  NumberListReading reading;
  const std::string_view all = text;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= all.size();) {
    // The end of the text acts as a comma of length 1, so the last part is handled like the
    // others, and at then passes the size and ends the loop. In "1,3" the parts end at positions 1
    // and 3.
    const std::size_t comma = at < all.size() ? MarkAt(all, at, kCommas) : 1;
    if (comma == 0) {
      ++at;
      continue;
    }
    const std::string_view part = Trimmed(all.substr(start, at - start));
    if (!part.empty()) {
      if (const int n = MessageNumberOf(part)) {
        if (reading.numbers.size() < 10) {
          reading.numbers.push_back(n);
        } else {
          reading.beyondTen.emplace_back(part);
        }
      } else {
        reading.others.emplace_back(part);
      }
    }
    at += comma;
    start = at;
  }
  return reading;
}

std::vector<int> ParseNumberList(const std::string& text) { return ReadNumberList(text).numbers; }

}  // namespace ledboard
