#include "cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "encoding/utf8.h"

namespace ledboard {
namespace {

// Converts with iconv; nothing when any input does not convert.
std::optional<std::string> Convert(const char* to, const char* from, const std::string& input) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(input.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  std::size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
  bool ok = r != static_cast<std::size_t>(-1) && inLeft == 0;
  if (ok) {
    r = iconv(cd, nullptr, nullptr, &dst, &outLeft);
    ok = r != static_cast<std::size_t>(-1);
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t DecodeUtf8(const std::string& s) {
  if (s.empty()) return 0;
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (b(0) < 0x80) return b(0);
  if ((b(0) & 0xE0) == 0xC0 && s.size() >= 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if ((b(0) & 0xF0) == 0xE0 && s.size() >= 3)
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if ((b(0) & 0xF8) == 0xF0 && s.size() >= 4)
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  return 0;
}

// The whole double-byte range, converted once: for each lead byte a row of the characters of
// its 256 trail bytes (0 where none). Every character of code page 932 lies in the basic
// multilingual plane, so two bytes hold each; rows only for the lead bytes keep the table at
// 30 KB, where one entry for each of the 65536 codes took a quarter of a megabyte.
struct DoubleByteTable {
  std::array<uint8_t, 256> row{};  // for each lead byte its row + 1; 0 for other bytes
  std::vector<char16_t> characters;
};

const DoubleByteTable& DoubleBytes() {
  static const DoubleByteTable table = [] {
    DoubleByteTable t;
    int rows = 0;
    for (uint32_t lead = 0x81; lead <= 0xFC; ++lead) {
      if (IsCp932LeadByte(static_cast<unsigned char>(lead)))
        t.row[lead] = static_cast<uint8_t>(++rows);
    }
    t.characters.assign(static_cast<std::size_t>(rows) * 256, 0);
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return t;
    for (uint32_t lead = 0x81; lead <= 0xFC; ++lead) {
      if (t.row[lead] == 0) continue;
      for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[8] = {};
        char* src = in;
        std::size_t inLeft = 2;
        char* dst = out;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &src, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1) &&
            inLeft == 0) {
          const char32_t c = DecodeUtf8(std::string(out, sizeof out - outLeft));
          if (c <= 0xFFFF) {
            t.characters[static_cast<std::size_t>(t.row[lead] - 1) * 256 + trail] =
                static_cast<char16_t>(c);
          }
        }
      }
    }
    iconv_close(cd);
    return t;
  }();
  return table;
}

// The character of a double-byte code; 0 when it stands for none.
char32_t DoubleByteCharacter(uint32_t code) {
  const DoubleByteTable& t = DoubleBytes();
  const uint8_t row = t.row[(code >> 8) & 0xFF];
  if (code > 0xFFFF || row == 0) return 0;
  return t.characters[static_cast<std::size_t>(row - 1) * 256 + (code & 0xFF)];
}

// Editors type either dash for the wave dash; code page 932 has one code for both.
constexpr std::string_view kWaveDash = "\xE3\x80\x9C";        // U+301C
constexpr std::string_view kFullwidthTilde = "\xEF\xBD\x9E";  // U+FF5E

// The characters of the NEC-selected IBM extensions (lead bytes 0xED and 0xEE) by code point.
// The same characters' IBM extension codes (lead bytes 0xFA to 0xFC) lie beyond the lead bytes
// the layout draws (it takes 0xF0 and up for the user-defined area).
const std::unordered_map<char32_t, uint16_t>& NecSelectedCodes() {
  static const std::unordered_map<char32_t, uint16_t> codes = [] {
    std::unordered_map<char32_t, uint16_t> map;
    for (uint32_t lead = 0xED; lead <= 0xEE; ++lead) {
      for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
        const char32_t c = DoubleByteCharacter(lead * 256 + trail);
        if (c != 0) map.emplace(c, static_cast<uint16_t>(lead * 256 + trail));
      }
    }
    return map;
  }();
  return codes;
}

// One character in the code the board draws it with: iconv's code page 932, but an IBM
// extension as its NEC-selected code (the layout draws lead bytes up to 0xEF); nothing when
// the code page lacks it.
std::optional<std::string> BoardCode(iconv_t cd, char32_t c, std::string_view bytes) {
  // iconv gives the half-width yen sign and overline the ASCII codes of \ and ~, which the
  // fonts draw as those; the full-width forms look as the user typed them (a JIS keyboard's yen
  // key types U+00A5).
  if (c == 0x00A5) return std::string("\x81\x8F");  // ￥
  if (c == 0x203E) return std::string("\x81\x50");  // ￣
  const std::string_view in = bytes == kWaveDash ? std::string_view(kFullwidthTilde) : bytes;
  char source[4];
  char result[8];
  std::copy(in.begin(), in.end(), source);
  char* src = source;
  std::size_t inLeft = in.size();
  char* dst = result;
  std::size_t outLeft = sizeof result;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
    return std::nullopt;
  }
  std::string one(result, sizeof result - outLeft);
  if (one.empty() || static_cast<unsigned char>(one[0]) < 0xFA) return one;
  auto nec = NecSelectedCodes().find(c);
  if (nec == NecSelectedCodes().end()) return std::nullopt;
  return std::string{static_cast<char>(nec->second >> 8), static_cast<char>(nec->second & 0xFF)};
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

// The pictographs that joiners make emoji of (people, hearts, flags, objects).
bool IsPictograph(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
         (c >= 0x2300 && c <= 0x23FF) || (c >= 0x2B00 && c <= 0x2BFF);
}

// What changes the look of the character before it and is no character of its own: the
// variation selectors, the emoji skin-tone modifiers, the tag characters of emoji flags, and
// the keycap mark.
bool AddsNoCharacter(char32_t c) {
  return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}

}  // namespace

std::optional<std::string> Utf8TextToCp932(const std::string& text) {
  auto characters = SplitUtf8(text);
  if (!characters) return std::nullopt;
  static const std::string kGeta = "\x81\xAC";
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char32_t last = 0;  // the last character shown, of those that are characters of their own
  for (std::size_t i = 0; i < characters->size(); ++i) {
    const auto& [c, bytes] = (*characters)[i];
    if (AddsNoCharacter(c)) continue;
    // Between two pictographs a joiner makes one emoji of them: the next adds nothing. Anywhere
    // else it joins nothing that the board draws, and goes alone.
    if (c == kZeroWidthJoiner) {
      if (IsPictograph(last) && i + 1 < characters->size() &&
          IsPictograph((*characters)[i + 1].code)) {
        ++i;
      }
      continue;
    }
    last = c;
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    const std::optional<std::string> one = BoardCode(cd, c, bytes);
    out += one ? *one : kGeta;
  }
  iconv_close(cd);
  return out;
}

std::string Cp932TextToShow(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (!IsCp932LeadByte(lead) || i + 1 >= bytes.size()) {
      out += bytes[i];
      continue;
    }
    const uint32_t code = lead * 256u + static_cast<unsigned char>(bytes[i + 1]);
    const char32_t c = lead >= 0xFA ? DoubleByteCharacter(code) : 0;
    std::optional<std::string> shown;
    if (c != 0) {
      if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("CP932", "UTF-8");
      std::string utf8;
      AppendUtf8(utf8, c);
      if (cd != reinterpret_cast<iconv_t>(-1)) shown = BoardCode(cd, c, utf8);
    }
    out += shown ? *shown : bytes.substr(i, 2);
    ++i;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return out;
}

char32_t Cp932CodeToUnicode(uint32_t code) {
  if (code < 0x80) return code;
  if (code >= 0xA1 && code <= 0xDF) return 0xFF61 + (code - 0xA1);  // half-width katakana
  if (code < 0x100) {
    auto r = Convert("UTF-8", "CP932", std::string(1, static_cast<char>(code)));
    return r ? DecodeUtf8(*r) : 0;
  }
  if (code > 0xFFFF) return 0;
  return DoubleByteCharacter(code);
}

std::string Cp932ToUtf8(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    char32_t c = 0;
    if (IsCp932LeadByte(lead) && i + 1 < bytes.size()) {
      c = Cp932CodeToUnicode(lead * 256u + static_cast<unsigned char>(bytes[i + 1]));
      if (c != 0) ++i;
    } else {
      c = Cp932CodeToUnicode(lead);
    }
    AppendUtf8(out, c == 0 ? 0xFFFD : c);
  }
  return out;
}

std::optional<std::string> Utf8ToCp932(const std::string& text) {
  std::string mapped;
  mapped.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, kWaveDash.size(), kWaveDash) == 0) {
      mapped.append(kFullwidthTilde);
      i += kWaveDash.size();
    } else {
      mapped += text[i++];
    }
  }
  return Convert("CP932", "UTF-8", mapped);
}

std::string IconvCp932Codec::Cp932ToUtf8(const std::string& bytes) const {
  return ledboard::Cp932ToUtf8(bytes);
}

std::optional<std::string> IconvCp932Codec::Utf8ToCp932(const std::string& text) const {
  return ledboard::Utf8ToCp932(text);
}

std::optional<std::string> IconvCp932Codec::Utf8TextToCp932(const std::string& text) const {
  return ledboard::Utf8TextToCp932(text);
}

std::string IconvCp932Codec::Cp932TextToShow(const std::string& bytes) const {
  return ledboard::Cp932TextToShow(bytes);
}

}  // namespace ledboard
