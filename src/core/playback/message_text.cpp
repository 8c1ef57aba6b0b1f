#include "playback/message_text.h"

#include <algorithm>

#include "text/cp932_bytes.h"
#include "text/utf8.h"

namespace ledboard {

bool IsValidUtf8(const std::string& bytes, bool* threeOrMore) {
  const auto characters = SplitUtf8(bytes);
  if (!characters) return false;
  if (threeOrMore != nullptr) {
    *threeOrMore = std::any_of(characters->begin(), characters->end(),
                               [](const Utf8Character& c) { return c.bytes.size() >= 3; });
  }
  return true;
}

bool IsValidShiftJis(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    if (!IsCp932LeadByte(b) || i + 1 >= bytes.size()) return false;
    const auto t = static_cast<unsigned char>(bytes[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return true;
}

std::string MessageBytesFromFile(const std::string& bytes, const TextCodec& codec) {
  static const std::string kBom = "\xEF\xBB\xBF";
  if (bytes.compare(0, kBom.size(), kBom) == 0) {
    return codec.Utf8TextToCp932(bytes.substr(kBom.size())).value_or(bytes);
  }
  const bool ascii =
      std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  if (ascii) return bytes;
  bool threeOrMore = false;
  if (!IsValidUtf8(bytes, &threeOrMore) || (!threeOrMore && IsValidShiftJis(bytes))) return bytes;
  return codec.Utf8TextToCp932(bytes).value_or(bytes);
}

}  // namespace ledboard
