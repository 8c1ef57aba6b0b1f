#pragma once

#include <string>

#include "platform/text_codec.h"

namespace ledboard {

// The bytes of a message file as the board shows them: Shift-JIS text unchanged; a UTF-8 text
// (one with a non-ASCII character or a byte-order mark) whose characters all exist in code
// page 932 converted to it, the byte-order mark dropped. Anything else is kept as its bytes.
std::string MessageBytesFromFile(const std::string& bytes, const TextCodec& codec);

}  // namespace ledboard
