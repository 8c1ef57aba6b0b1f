#include "playback/message_text.h"

#include <algorithm>

#include "encoding/cp932_bytes.h"
#include "encoding/utf8.h"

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

bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Whether both bytes of a two-byte character are half-width katakana in Shift-JIS.
bool IsKanaPair(const Utf8Character& c) {
  return c.bytes.size() == 2 && std::all_of(c.bytes.begin(), c.bytes.end(), [](char b) {
           const auto u = static_cast<unsigned char>(b);
           return u >= 0xA1 && u <= 0xDF;
         });
}

// A sign that goes with numbers rather than letters: Latin-1's signs (° ± £ ²), × and ÷, μ.
bool IsNumberSign(char32_t c) {
  return (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || c == 0x3BC;
}

// Whether text of two-byte characters reads as European text; see MessageBytesFromFile.
bool ReadsAsEuropean(const std::vector<Utf8Character>& characters) {
  // Text whose every character is also a pair of half-width kana (ﾅｶﾅｶ reads as ŶŶ, ﾎｼ5 as μ5)
  // reads as European only where it is written as such: a letter beside an ASCII letter, a sign
  // beside a number as signs stand (μ and ° after one, ± before one).
  const bool kanaPairs = std::all_of(characters.begin(), characters.end(),
                                     [](const auto& c) { return c.code < 0x80 || IsKanaPair(c); });
  auto at = [&](std::size_t j) -> char32_t {
    return j < characters.size() ? characters[j].code : 0;
  };
  bool beside = false;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char32_t c = characters[i].code;
    if (c < 0x80) continue;
    if (!IsEuropean(c)) return false;
    const char32_t before = i > 0 ? at(i - 1) : 0;
    const char32_t after = at(i + 1);
    if (!kanaPairs) {
      auto company = [](char32_t n) { return IsAsciiAlphanumeric(n) || IsEuropean(n); };
      beside = beside || company(before) || company(after);
    } else if (IsNumberSign(c)) {
      const bool unit = c == 0x3BC || c == 0xB5 || c == 0xB0;
      beside = beside || IsAsciiLetter(before) || IsAsciiLetter(after) || IsAsciiDigit(before) ||
               (!unit && IsAsciiDigit(after));
    } else {
      beside = beside || IsAsciiLetter(before) || IsAsciiLetter(after);
    }
  }
  return beside;
}

bool HasThreeBytesOrMore(const std::vector<Utf8Character>& characters) {
  return std::any_of(characters.begin(), characters.end(),
                     [](const Utf8Character& c) { return c.bytes.size() >= 3; });
}

// Whether a file without a byte-order mark, not of ASCII alone, is read as UTF-8; see
// MessageBytesFromFile.
bool ReadsAsUtf8(const Utf8Reading& reading, bool shiftJis) {
  if (reading.badSequences == 0) {
    return HasThreeBytesOrMore(reading.characters) || !shiftJis ||
           ReadsAsEuropean(reading.characters);
  }
  return !shiftJis && reading.multiByte > reading.badSequences;
}

// Whether bytes are single bytes and lead and trail pairs of Shift-JIS throughout.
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

}  // namespace


std::string MessageBytesFromFile(const std::string& bytes, const TextCodec& codec) {
  const bool marked = bytes.compare(0, 3, kBom) == 0;
  const std::string text = marked ? bytes.substr(3) : bytes;
  if (!marked && std::none_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; })) {
    return bytes;  // ASCII: the same in both
  }
  const Utf8Reading reading = ReadUtf8(text);
  if (!marked) {
    const bool shiftJis = IsValidShiftJis(bytes);
    if (!ReadsAsUtf8(reading, shiftJis)) return shiftJis ? codec.Cp932TextToShow(bytes) : bytes;
  }
  // Each bad sequence as the geta mark.
  std::string utf8;
  if (reading.badSequences == 0) {
    utf8 = text;
  } else {
    for (const Utf8Character& c : reading.characters) {
      if (c.code == 0xFFFD) {
        utf8 += kGetaUtf8;
      } else {
        utf8 += c.bytes;
      }
    }
  }
  return codec.Utf8TextToCp932(utf8).value_or(text);
}

}  // namespace ledboard
