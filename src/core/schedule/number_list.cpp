#include "schedule/number_list.h"

namespace ledboard {
namespace {

int MessageNumberOf(const std::string& token) {
  static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  for (int i = 0; i < 10; ++i) {
    if (token == kNumbers[i]) return i + 1;
  }
  return 0;
}

}  // namespace

std::vector<int> ParseNumberList(const std::string& text) {
  std::vector<int> numbers;
  std::string rest = text;
  for (;;) {
    std::size_t comma = rest.find(',');
    if (comma == std::string::npos || comma == 0 || numbers.size() >= 9) break;
    if (int n = MessageNumberOf(rest.substr(0, comma))) numbers.push_back(n);
    rest = rest.substr(comma + 1);
  }
  if (int n = MessageNumberOf(rest)) numbers.push_back(n);
  return numbers;
}

}  // namespace ledboard
