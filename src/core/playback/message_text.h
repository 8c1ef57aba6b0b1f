#pragma once

#include <string>

#include "platform/text_codec.h"

namespace ledboard {

// The bytes of a message file as the board shows them. Shift-JIS text stays as it is. A file
// counts as UTF-8 when it starts with a byte-order mark (then dropped), or when it is valid
// UTF-8 and either holds a character of three or more bytes or is not valid Shift-JIS (a
// Shift-JIS text of ASCII and half-width katakana can be valid UTF-8 too). UTF-8 is converted
// character by character, the geta mark 〓 standing for one that code page 932 lacks; a file
// with a byte-order mark that is not valid UTF-8 is kept as its bytes.
std::string MessageBytesFromFile(const std::string& bytes, const TextCodec& codec);

// Whether bytes are valid UTF-8; threeOrMore tells whether a character took three bytes or more.
bool IsValidUtf8(const std::string& bytes, bool* threeOrMore = nullptr);
// Whether bytes are single bytes and lead and trail pairs of Shift-JIS throughout.
bool IsValidShiftJis(const std::string& bytes);

}  // namespace ledboard
