/*
 * Moves a font description between a section of the settings store and its struct, one key to each
 * field. Two tables pair key names with the 32-bit and the 8-bit fields, and both directions walk
 * them. The face name is handled apart, because the struct holds it in code page 932 and the store
 * in UTF-8.
 */
#include "settings/font_settings.h"

#include "encoding/cp932_bytes.h"

namespace ledboard {
namespace {

struct IntField {
  const char* key;
  int32_t FontDescription::*field;
};
struct ByteField {
  const char* key;
  uint8_t FontDescription::*field;
};

constexpr IntField kIntFields[] = {
    {"lfHeight", &FontDescription::lfHeight},
    {"lfWidth", &FontDescription::lfWidth},
    {"lfEscapement", &FontDescription::lfEscapement},
    {"lfOrientation", &FontDescription::lfOrientation},
    {"lfWeight", &FontDescription::lfWeight},
};
constexpr ByteField kByteFields[] = {
    {"lfItalic", &FontDescription::lfItalic},
    {"lfUnderline", &FontDescription::lfUnderline},
    {"lfStrikeOut", &FontDescription::lfStrikeOut},
    {"lfCharSet", &FontDescription::lfCharSet},
    {"lfOutPrecision", &FontDescription::lfOutPrecision},
    {"lfClipPrecision", &FontDescription::lfClipPrecision},
    {"lfQuality", &FontDescription::lfQuality},
    {"lfPitchAndFamily", &FontDescription::lfPitchAndFamily},
};
constexpr char kFaceNameKey[] = "lfFaceName";

}  // namespace

FontDescription ReadFontDescription(SettingsStore& store, const TextCodec& codec,
                                    const std::string& section, int32_t defaultHeight) {
  const FontDescription d = DefaultFontDescription(defaultHeight);
  FontDescription f;
  for (const IntField& k : kIntFields) f.*k.field = store.ReadInt(section, k.key, d.*k.field);
  for (const ByteField& k : kByteFields) {
    // Only the low byte is kept, so a stored 300 becomes 44.
    f.*k.field = static_cast<uint8_t>(store.ReadInt(section, k.key, d.*k.field) & 0xFF);
  }
  // The default face is a code page 932 constant, so it is converted first to serve as a fallback
  // in the store's encoding.
  const std::string face =
      store.ReadString(section, kFaceNameKey, codec.Cp932ToUtf8(kDefaultFaceName));
  auto bytes = codec.Utf8ToCp932(face);
  // The cut to 31 bytes leaves room for the terminator written below. The default face is taken
  // uncut and has to fit by itself.
  const std::string cp932 = bytes ? TruncateCp932(*bytes, 31) : std::string(kDefaultFaceName);
  std::memcpy(f.lfFaceName, cp932.data(), cp932.size());
  f.lfFaceName[cp932.size()] = '\0';
  return f;
}

void WriteFontDescription(SettingsStore& store, const TextCodec& codec, const std::string& section,
                          const FontDescription& f) {
  for (const IntField& k : kIntFields) store.WriteInt(section, k.key, f.*k.field);
  for (const ByteField& k : kByteFields) store.WriteInt(section, k.key, f.*k.field);
  // The length is bounded, so a face name filling the array without a terminator is not read past
  // its end.
  const std::string face(f.lfFaceName, strnlen(f.lfFaceName, sizeof f.lfFaceName - 1));
  store.WriteString(section, kFaceNameKey, codec.Cp932ToUtf8(face));
}

}  // namespace ledboard
