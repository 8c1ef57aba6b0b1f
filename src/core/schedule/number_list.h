#pragma once

#include <string>
#include <vector>

namespace ledboard {

// The message numbers 1 to 10 of a schedule list such as "1,3,5", in order, at most 10.
// Tokens are split at commas; a token that is not exactly "1" to "10" is skipped, and an empty
// token (a comma at the start of the rest) ends the list.
std::vector<int> ParseNumberList(const std::string& text);

}  // namespace ledboard
