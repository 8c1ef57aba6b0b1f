#include "encoding/utf8.h"

namespace ledboard {
namespace {

// The length of the character that starts at text[i], or 0 when none does there.
std::size_t CharacterAt(const std::string& text, std::size_t i, char32_t* code) {
  const auto b = static_cast<unsigned char>(text[i]);
  const std::size_t length = b < 0x80             ? 1
                             : (b & 0xE0) == 0xC0 ? 2
                             : (b & 0xF0) == 0xE0 ? 3
                             : (b & 0xF8) == 0xF0 ? 4
                                                  : 0;
  if (length == 0 || i + length > text.size()) return 0;
  char32_t c = length == 1 ? b : b & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto t = static_cast<unsigned char>(text[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = c << 6 | (t & 0x3F);
  }
  static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *code = c;
  return length;
}

bool IsContinuation(char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; }

// The bytes that start a character (all but continuation bytes): the count of characters of
// valid UTF-8, to reserve room for them.
std::size_t LeadBytes(const std::string& text) {
  std::size_t n = 0;
  for (const char b : text) n += !IsContinuation(b);
  return n;
}

// At most the sequences of any text: a character or a bad sequence starts at each byte that is
// no continuation byte, and at most one more in each run of continuation bytes (what is left
// of it after the character it follows).
std::size_t MostSequences(const std::string& text) {
  std::size_t runs = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    runs += IsContinuation(text[i]) && (i == 0 || !IsContinuation(text[i - 1]));
  }
  return LeadBytes(text) + runs;
}

}  // namespace

std::optional<std::vector<Utf8Character>> SplitUtf8(const std::string& text) {
  std::vector<Utf8Character> out;
  out.reserve(LeadBytes(text));
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = CharacterAt(text, i, &c);
    if (length == 0) return std::nullopt;
    out.push_back(Utf8Character{c, std::string_view(text).substr(i, length)});
    i += length;
  }
  return out;
}

Utf8Reading ReadUtf8(const std::string& text) {
  Utf8Reading reading;
  reading.characters.reserve(MostSequences(text));
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    std::size_t length = CharacterAt(text, i, &c);
    if (length == 0) {
      // The bad byte and the continuation bytes after it are one sequence.
      length = 1;
      while (i + length < text.size() && IsContinuation(text[i + length])) {
        ++length;
      }
      reading.characters.push_back(Utf8Character{0xFFFD, std::string_view(text).substr(i, length)});
      ++reading.badSequences;
    } else {
      reading.characters.push_back(Utf8Character{c, std::string_view(text).substr(i, length)});
      if (length > 1) ++reading.multiByte;
    }
    i += length;
  }
  return reading;
}

}  // namespace ledboard
