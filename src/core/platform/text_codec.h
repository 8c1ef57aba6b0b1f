#pragma once

#include <optional>
#include <string>

namespace ledboard {

// Conversions between the board's text encoding, code page 932 (Shift-JIS), and UTF-8.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Bytes that do not convert become U+FFFD.
  virtual std::string Cp932ToUtf8(const std::string& bytes) const = 0;
  // Nothing when the text is not valid UTF-8 or holds a character code page 932 lacks.
  virtual std::optional<std::string> Utf8ToCp932(const std::string& text) const = 0;
  // A text to show: every character that code page 932 has, in the codes the board draws (an
  // IBM extension as its NEC-selected code), and the geta mark 〓 for each one it lacks.
  // A variation selector, a joiner with the character it joins, an emoji modifier or a tag
  // adds nothing: one mark for each character the user sees. Nothing when the text is not
  // valid UTF-8.
  virtual std::optional<std::string> Utf8TextToCp932(const std::string& text) const = 0;
  // A Shift-JIS text to show: its bytes, but each IBM extension (lead bytes 0xFA to 0xFC) in the
  // code the same character from UTF-8 gets.
  virtual std::string Cp932TextToShow(const std::string& bytes) const = 0;
};

}  // namespace ledboard
