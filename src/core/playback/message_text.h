#pragma once

#include <string>

#include "platform/text_codec.h"

namespace ledboard {

// The bytes of a message file as the board shows them, in code page 932.
//
// Which encoding a file is in:
// - a byte-order mark makes it UTF-8 (the mark is dropped);
// - a file of ASCII alone is the same in both;
// - valid UTF-8 is UTF-8 when it holds a character of three bytes or more (kana, kanji, €) or
//   is not valid Shift-JIS. When it is both, and holds only two-byte characters, it is UTF-8
//   when those read as European text: every one a letter or sign of Latin-1, Latin
//   Extended-A, Greek or Cyrillic, and one of them next to an ASCII letter or digit or to
//   another of them ("Café", "25°C", "μm", "Straße", "Ελλάδα"). Half-width katakana that pair
//   up as UTF-8 read as rarer letters (ﾈｺ as Ⱥ, ﾗｼﾞｵ as Hebrew) or stand alone (ﾎｼ as μ), and
//   stay Shift-JIS; so does a text whose every character is such a pair unless it is written as
//   European text is: a letter beside an ASCII letter, a sign beside a number as signs stand
//   (ﾅｶﾅｶ, ﾄｸﾄｸ and ﾎｼ5 are kana; Café, 25°C and ±5 are not);
// - a file that is valid Shift-JIS and not valid UTF-8 is Shift-JIS;
// - a file that is neither is UTF-8 when its good multi-byte characters outnumber its bad
//   sequences (a UTF-8 text with a stray byte), each bad sequence shown as the geta mark 〓;
//   otherwise its bytes are shown as they are.
//
// UTF-8 is converted character by character, the geta mark standing for one that code page
// 932 lacks; Shift-JIS keeps its bytes, but for the IBM extensions, which are drawn as the same
// characters from UTF-8 are.
std::string MessageBytesFromFile(const std::string& bytes, const TextCodec& codec);

}  // namespace ledboard
