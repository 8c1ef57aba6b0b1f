/*
 * Translates font descriptions between the Windows form that the settings keep and Qt's own.
 * Towards Qt, the face name is decoded from code page 932 and the sizes and styles are mapped
 * directly. On the way back, fontconfig is asked about the family, since charset and pitch are
 * read from the face it matches. Height is carried as a pixel size in both directions, while width
 * and rotation come back as 0.
 */
#include "dialogs/font_mapping.h"

#include <fontconfig/fontconfig.h>

#include <QFontInfo>
#include <algorithm>
#include <cstring>

#include "platform/cp932.h"

namespace ledboard {
namespace {

// The family fontconfig gives for the description (a Japanese face for charset 128).
QString FamilyOf(const LogFont& font) {
  // A name that fills the whole array has no terminating zero, so the length is bounded by the
  // array.
  std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
  return QString::fromStdString(Cp932ToUtf8(face));
}

// What fontconfig knows of the face a family name stands for (a Japanese one where the name
// alone is not installed, as the glyph source looks it up).
struct FaceFacts {
  bool japanese = false;
  bool fixedPitch = false;
};

// The answer describes the best match, which may be another family than the one named. Without a
// match both facts stay false.
FaceFacts FactsOf(const QString& family) {
  FaceFacts facts;
  const QByteArray name = family.toUtf8();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcLangSet* wanted = FcLangSetCreate();
  FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, wanted);
  FcLangSetDestroy(wanted);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return facts;
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch) {
    // The language set belongs to the match: it is read before the match is destroyed and not
    // freed itself.
    facts.japanese = FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
  }
  // A face that states no spacing counts as proportional.
  int spacing = FC_PROPORTIONAL;
  if (FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch) {
    // Dual spacing counts as fixed: such faces have half-width and full-width characters, each of
    // one width.
    facts.fixedPitch = spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL;
  }
  FcPatternDestroy(match);
  return facts;
}

}  // namespace

QFont QFontFromLogFont(const LogFont& lf) {
  QFont font(FamilyOf(lf));
  // Windows marks a character height with a negative sign and a cell height with a positive one;
  // both are taken by size alone, so -16 and 16 give 16 pixels. Zero leaves Qt's default size.
  if (lf.lfHeight != 0) font.setPixelSize(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight);
  // Weight 0 means no preference and becomes the normal 400; others are held to Qt's range of 1 to
  // 1000.
  font.setWeight(
      static_cast<QFont::Weight>(lf.lfWeight > 0 ? std::clamp(lf.lfWeight, 1, 1000) : 400));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  // The pitch is in the two low bits; the bits above them hold the font family and are masked off.
  if ((lf.lfPitchAndFamily & 3) == kFixedPitch) font.setStyleHint(QFont::Monospace);
  return font;
}

LogFont LogFontFromQFont(const QFont& font) {
  // Starts from the default description, so fields not set below still hold usable values.
  LogFont lf = DefaultLogFont(-16);
  QFontInfo info(font);
  // A font sized in points reports a pixel size of -1; its real size then comes from the font
  // info.
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize();
  lf.lfHeight = -pixels;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = font.weight();
  lf.lfItalic = font.italic() ? 1 : 0;
  lf.lfUnderline = font.underline() ? 1 : 0;
  lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
  const QString family = font.family();
  const FaceFacts facts = FactsOf(family);
  lf.lfCharSet = facts.japanese ? kShiftJisCharset : 0;
  const bool fixed = facts.fixedPitch;
  // Fixed pitch in the low bits, the modern family above them, as the default fonts have.
  lf.lfPitchAndFamily = static_cast<uint8_t>(fixed ? 0x31 : 0x32);
  // A family name that code page 932 cannot express gives way to the default face.
  std::string face = Utf8ToCp932(family.toStdString()).value_or(std::string(kDefaultFaceName));
  // 31 bytes leave the last one of the name field for the terminating zero, which the memset below
  // supplies, as the copy brings none.
  face = TruncateCp932(face, 31);
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::memcpy(lf.lfFaceName, face.data(), face.size());
  return lf;
}

}  // namespace ledboard
