#pragma once

#include <cstddef>
#include <string>

namespace ledboard {

// A byte that starts a double-byte character in code page 932.
inline bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Cuts a code page 932 string to at most maxBytes bytes without splitting a double-byte character.
inline std::string TruncateCp932(const std::string& bytes, std::size_t maxBytes) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t width =
        IsCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    if (i + width > maxBytes) break;
    i += width;
    end = i;
  }
  return bytes.substr(0, end);
}

}  // namespace ledboard
