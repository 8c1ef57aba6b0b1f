#include "dialogs/font_mapping.h"

#include <QFontInfo>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "cp932.h"
#include "dialogs/font_choice_dialog.h"
#include "font_match.h"

namespace ledboard {
namespace {

// The family fontconfig gives for the description, as the glyph source finds it (a Japanese
// face for the Japanese character sets), so that the dialog shows the font the board draws.
QString FamilyOf(const FontDescription& font) {
  std::string face(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
  FaceQuery query;
  query.family = Cp932ToUtf8(face);
  query.japanese = IsJapaneseCharset(font.lfCharSet);
  const std::optional<MatchedFace> matched = MatchFace(query);
  return QString::fromStdString(matched && !matched->family.empty() ? matched->family
                                                                    : query.family);
}

}  // namespace

QFont QFontOfDescription(const FontDescription& lf) {
  QFont font(FamilyOf(lf));
  if (lf.lfHeight != 0) {
    // The most negative stored height has no positive one of the same size: it is the largest.
    const int64_t pixels = std::abs(static_cast<int64_t>(lf.lfHeight));
    font.setPixelSize(static_cast<int>(std::min<int64_t>(pixels, std::numeric_limits<int>::max())));
  }
  font.setWeight(
      static_cast<QFont::Weight>(lf.lfWeight > 0 ? std::clamp(lf.lfWeight, 1, 1000) : 400));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  if ((lf.lfPitchAndFamily & 3) == kFixedPitch) font.setStyleHint(QFont::Monospace);
  return font;
}

FontDescription DescriptionOfQFont(const QFont& font) {
  FontDescription lf = DefaultFontDescription(-16);
  QFontInfo info(font);
  int pixels = font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize();
  lf.lfHeight = -pixels;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  // A family's plain face is normal weight, whatever fontconfig reckons a "Roman" to weigh.
  lf.lfWeight = IsRegularStyleName(font.styleName()) && font.weight() > QFont::Normal &&
                        font.weight() < QFont::DemiBold
                    ? QFont::Normal
                    : font.weight();
  lf.lfItalic = font.italic() ? 1 : 0;
  lf.lfUnderline = font.underline() ? 1 : 0;
  lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
  // The family fontconfig knows, without the tag of a foundry the dialog lists it with.
  const QString family = FontChoiceDialog::PlainFamily(font.family());
  // What fontconfig knows of the face the name stands for, found as the glyph source finds it.
  FaceQuery query;
  query.family = family.toStdString();
  query.japanese = true;
  const MatchedFace matched = MatchFace(query).value_or(MatchedFace{});
  lf.lfCharSet = matched.coversJapanese ? kShiftJisCharset : 0;
  const bool fixed = matched.fixedPitch;
  // Fixed pitch in the low bits, the modern family above them, as the default fonts have.
  lf.lfPitchAndFamily = static_cast<uint8_t>(fixed ? 0x31 : 0x32);
  std::string face = Utf8ToCp932(family.toStdString()).value_or(std::string(kDefaultFaceName));
  face = TruncateCp932(face, 31);
  std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
  std::memcpy(lf.lfFaceName, face.data(), face.size());
  return lf;
}

}  // namespace ledboard
