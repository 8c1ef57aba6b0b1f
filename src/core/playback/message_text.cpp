#include "playback/message_text.h"

#include <algorithm>

namespace ledboard {

std::string MessageBytesFromFile(const std::string& bytes, const TextCodec& codec) {
  static const std::string kBom = "\xEF\xBB\xBF";
  const bool hasBom = bytes.compare(0, kBom.size(), kBom) == 0;
  std::string body = hasBom ? bytes.substr(kBom.size()) : bytes;
  const bool nonAscii =
      std::any_of(body.begin(), body.end(), [](char c) { return (c & 0x80) != 0; });
  if (!hasBom && !nonAscii) return bytes;
  auto converted = codec.Utf8ToCp932(body);
  return converted ? *converted : bytes;
}

}  // namespace ledboard
