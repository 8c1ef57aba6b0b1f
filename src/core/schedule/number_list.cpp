#include "schedule/number_list.h"

#include "encoding/half_width_numbers.h"

namespace ledboard {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& s) {
  std::size_t first = 0;
  std::size_t end = s.size();
  while (first < end && IsBlank(s[first])) ++first;
  while (end > first && IsBlank(s[end - 1])) --end;
  return s.substr(first, end - first);
}

int MessageNumberOf(const std::string& part) {
  static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (int i = 0; i < 10; ++i) {
    if (part == kNumbers[i]) return i + 1;
  }
  return 0;
}

}  // namespace

NumberListReading ReadNumberList(const std::string& text) {
  NumberListReading reading;
  const std::string plain = HalfWidthNumberText(text);
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = plain.find(',', start);
    const std::string part =
        Trimmed(plain.substr(start, comma == std::string::npos ? comma : comma - start));
    if (!part.empty()) {
      if (const int n = MessageNumberOf(part)) {
        if (reading.numbers.size() < 10) reading.numbers.push_back(n);
      } else {
        reading.others.push_back(part);
      }
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return reading;
}

std::vector<int> ParseNumberList(const std::string& text) { return ReadNumberList(text).numbers; }

}  // namespace ledboard
