/*
 * Walks a UTF-8 text once, swaps each sequence found in a small table for its one ASCII byte and
 * copies the rest byte by byte.
 */
#include "encoding/half_width_numbers.h"

#include <string_view>
#include <utility>

namespace ledboard {
namespace {

// Full-width forms and their ASCII ones, in UTF-8.
constexpr std::pair<std::string_view, char> kFullWidth[] = {
    {"\xEF\xBC\x90", '0'}, {"\xEF\xBC\x91", '1'}, {"\xEF\xBC\x92", '2'}, {"\xEF\xBC\x93", '3'},
    {"\xEF\xBC\x94", '4'}, {"\xEF\xBC\x95", '5'}, {"\xEF\xBC\x96", '6'}, {"\xEF\xBC\x97", '7'},
    {"\xEF\xBC\x98", '8'}, {"\xEF\xBC\x99", '9'}, {"\xEF\xBC\x8C", ','},  // ，
    {"\xE3\x80\x81", ','},                                                // 、
    {"\xE3\x80\x80", ' '},                                                // the full-width blank
    {"\xEF\xBC\x8B", '+'}, {"\xEF\xBC\x8D", '-'}, {"\xE2\x88\x92", '-'},  // ＋ － −
};

}  // namespace

std::string HalfWidthNumberText(const std::string& text) {
  std::string out;
  // Each table entry turns three bytes into one, so the result never outgrows the text.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool mapped = false;
    for (const auto& [wide, narrow] : kFullWidth) {
      // Near the end compare sees only the bytes that are left, so a sequence cut short does not
      // match.
      if (text.compare(i, wide.size(), wide) == 0) {
        out += narrow;
        i += wide.size();
        mapped = true;
        break;
      }
    }
    // Going on by one byte cannot match inside another character of valid UTF-8, as each table
    // entry begins with a lead byte.
    if (!mapped) out += text[i++];
  }
  return out;
}

}  // namespace ledboard
