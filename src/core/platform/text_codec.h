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
  // Nothing when the text is not valid UTF-8.
  virtual std::optional<std::string> Utf8TextToCp932(const std::string& text) const = 0;
};

}  // namespace ledboard
