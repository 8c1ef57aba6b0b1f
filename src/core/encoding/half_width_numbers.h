#pragma once

#include <string>

namespace ledboard {

// Text with full-width digits, signs, commas and blanks (and the ideographic comma 、) in their
// ASCII forms, as a Japanese input method types them; the rest as it is. UTF-8 in and out.
std::string HalfWidthNumberText(const std::string& text);

}  // namespace ledboard
