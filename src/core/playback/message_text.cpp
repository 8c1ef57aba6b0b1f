#include "playback/message_text.h"

#include <algorithm>

#include "text/cp932_bytes.h"
#include "text/utf8.h"

namespace ledboard {
namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kGetaUtf8[] = "\xE3\x80\x93";  // U+3013

bool IsAsciiAlphanumeric(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A letter or sign that European text is written with, in two bytes of UTF-8.
bool IsEuropean(char32_t c) {
  return (c >= 0xA0 && c <= 0x17F) || (c >= 0x391 && c <= 0x3C9) || (c >= 0x400 && c <= 0x45F);
}

// Whether text of two-byte characters reads as European text; see MessageBytesFromFile.
bool ReadsAsEuropean(const std::vector<Utf8Character>& characters) {
  bool beside = false;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t c = characters[i].code;
    if (c < 0x80) continue;
    if (!IsEuropean(c)) return false;
    auto company = [&](std::size_t j) {
      return IsAsciiAlphanumeric(characters[j].code) || IsEuropean(characters[j].code);
    };
    if ((i > 0 && company(i - 1)) || (i + 1 < characters.size() && company(i + 1))) beside = true;
  }
  return beside;
}

// UTF-8 with each bad sequence as the geta mark.
std::string WithBadSequencesMarked(const Utf8Reading& reading) {
  std::string out;
  for (const Utf8Character& c : reading.characters) out += c.code == 0xFFFD ? kGetaUtf8 : c.bytes;
  return out;
}

}  // namespace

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

MessageEncoding DetectMessageEncoding(const std::string& bytes) {
  if (bytes.compare(0, 3, kBom) == 0) return MessageEncoding::kUtf8WithBom;
  if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) {
    return MessageEncoding::kAscii;
  }
  const Utf8Reading reading = ReadUtf8(bytes);
  const bool shiftJis = IsValidShiftJis(bytes);
  if (reading.badSequences == 0) {
    const bool threeOrMore =
        std::any_of(reading.characters.begin(), reading.characters.end(),
                    [](const Utf8Character& c) { return c.bytes.size() >= 3; });
    if (threeOrMore || !shiftJis || ReadsAsEuropean(reading.characters)) {
      return MessageEncoding::kUtf8;
    }
    return MessageEncoding::kShiftJis;
  }
  if (shiftJis) return MessageEncoding::kShiftJis;
  return reading.multiByte > reading.badSequences ? MessageEncoding::kUtf8
                                                  : MessageEncoding::kBytes;
}

std::string MessageBytesFromFile(const std::string& bytes, const TextCodec& codec) {
  switch (DetectMessageEncoding(bytes)) {
    case MessageEncoding::kAscii:
    case MessageEncoding::kBytes:
      return bytes;
    case MessageEncoding::kShiftJis:
      return codec.Cp932TextToShow(bytes);
    case MessageEncoding::kUtf8WithBom:
    case MessageEncoding::kUtf8:
      break;
  }
  const std::string text = bytes.compare(0, 3, kBom) == 0 ? bytes.substr(3) : bytes;
  return codec.Utf8TextToCp932(WithBadSequencesMarked(ReadUtf8(text))).value_or(text);
}

}  // namespace ledboard
