/*
 * Builds the default font description for a height; width, angles and style flags keep the zeros
 * of the struct.
 */
#include "model/font_description.h"

namespace ledboard {

FontDescription DefaultFontDescription(int32_t height) {
  FontDescription font;
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfCharSet = kShiftJisCharset;
  font.lfOutPrecision = 3;
  font.lfClipPrecision = 2;
  font.lfQuality = 1;
  font.lfPitchAndFamily = 49;
  // The size includes the final zero: 14 bytes into a field of 32.
  std::memcpy(font.lfFaceName, kDefaultFaceName, sizeof kDefaultFaceName);
  return font;
}

}  // namespace ledboard
