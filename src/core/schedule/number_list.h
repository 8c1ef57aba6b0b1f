#pragma once

#include <string>
#include <vector>

namespace ledboard {

// A schedule list such as "1,3,5" as the user typed it, part by part: the parts are split at
// commas (a full-width comma ， or the ideographic comma 、 counts as one), and blanks around a
// part (also the full-width blank) do not count. Full-width digits count as digits. An empty
// part (two commas in a row, a comma at either end) says nothing.
struct NumberListReading {
  std::vector<int> numbers;            // the message numbers 1 to 10, in order, at most ten
  std::vector<std::string> others;     // the parts that are no message number, as typed
  std::vector<std::string> beyondTen;  // message numbers after the tenth, as typed
};
NumberListReading ReadNumberList(const std::string& text);

// The message numbers of a list; a part that is no message number is skipped.
std::vector<int> ParseNumberList(const std::string& text);

}  // namespace ledboard
