#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "encoding/cp932_bytes.h"
#include "platform/text_codec.h"

namespace ledboard {

// Code page 932 (Shift-JIS) to UTF-8. Bytes that do not convert become U+FFFD.
std::string Cp932ToUtf8(const std::string& bytes);
// UTF-8 to code page 932; nothing when the text is not valid UTF-8 or holds a character that
// code page 932 lacks. U+301C and U+FF5E both give 0x81 0x60.
std::optional<std::string> Utf8ToCp932(const std::string& text);
// The same for a text to show; see TextCodec::Utf8TextToCp932.
std::optional<std::string> Utf8TextToCp932(const std::string& text);
// A Shift-JIS text to show; see TextCodec::Cp932TextToShow.
std::string Cp932TextToShow(const std::string& bytes);
// One Shift-JIS double-byte code (or a single byte) to its Unicode code point; 0 when none.
char32_t Cp932CodeToUnicode(uint32_t code);

// The conversions above, through iconv, for the board.
class IconvCp932Codec : public TextCodec {
 public:
  std::string Cp932ToUtf8(const std::string& bytes) const override;
  std::optional<std::string> Utf8ToCp932(const std::string& text) const override;
  std::optional<std::string> Utf8TextToCp932(const std::string& text) const override;
  std::string Cp932TextToShow(const std::string& bytes) const override;
};

}  // namespace ledboard
