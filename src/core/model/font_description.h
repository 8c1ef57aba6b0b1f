#pragma once

#include <cstdint>
#include <cstring>

namespace ledboard {

// The font description the board stores: five signed 32-bit fields, eight bytes and a
// zero-terminated face name in code page 932 (at most 31 bytes).
struct FontDescription {
  int32_t lfHeight = 0;
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = {};

  friend bool operator==(const FontDescription& a, const FontDescription& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, sizeof a.lfFaceName) == 0;
  }
};

inline constexpr uint8_t kShiftJisCharset = 128;
// The platform's "default" character set, which for this board is Japanese too.
inline constexpr uint8_t kDefaultCharset = 1;
inline bool IsJapaneseCharset(uint8_t charset) {
  return charset == kShiftJisCharset || charset == kDefaultCharset;
}
inline constexpr uint8_t kFixedPitch = 1;  // low two bits of lfPitchAndFamily

// "ＭＳ ゴシック" in code page 932 (13 bytes, with a half-width blank).
inline constexpr char kDefaultFaceName[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

// The defaults of the stored fonts and of the clock font, with the given height.
FontDescription DefaultFontDescription(int32_t height);

}  // namespace ledboard
