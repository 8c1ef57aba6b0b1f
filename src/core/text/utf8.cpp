/*
 * Walks the bytes once, reading each character's length from its lead byte, and gives up on the
 * whole text at the first fault.
 */
#include "text/utf8.h"

namespace ledboard {

std::optional<std::vector<Utf8Character>> SplitUtf8(const std::string& text) {
  std::vector<Utf8Character> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80             ? 1
                       : (b & 0xE0) == 0xC0 ? 2
                       : (b & 0xF0) == 0xE0 ? 3
                       : (b & 0xF8) == 0xF0 ? 4
                                            : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    // Drops the length bits of the lead byte. E3 81 82 has length 3: the mask 0x0F leaves 3, and
    // two steps of six bits give 0xC1, then 0x3042.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto t = static_cast<unsigned char>(text[i + k]);
      if ((t & 0xC0) != 0x80) return std::nullopt;
      c = c << 6 | (t & 0x3F);
    }
    // The least code each length may hold, indexed by length: C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out.push_back(Utf8Character{c, text.substr(i, length)});
    i += length;
  }
  return out;
}

}  // namespace ledboard
