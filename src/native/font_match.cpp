/*
 * Turns a FaceQuery into a fontconfig pattern, has fontconfig choose a face, and copies what it
 * needs into a MatchedFace that holds no fontconfig memory. One shared object keeps the
 * configuration: a lookup loads it when there is none, and a release destroys it, so the next
 * lookup loads afresh. A lookup holds the lock from start to finish, so a release on another
 * thread cannot destroy the configuration in use.
 */
#include "font_match.h"

#include <fontconfig/fontconfig.h>

#include "platform/mutex.h"

namespace ledboard {
namespace {

// fontconfig's picture of the installed fonts: its configuration and the caches it maps, a
// few hundred kilobytes. The board's lookups load one of their own (Qt's dialogs keep theirs)
// when they need it, and let it go on Release.
class InstalledFonts {
 public:
  // fontconfig keeps part of a configuration where only destroying it frees it.
  ~InstalledFonts() { Release(); }
  std::optional<MatchedFace> Match(const FaceQuery& query) EXCLUDES(mutex_);
  void Release() EXCLUDES(mutex_) {
    MutexLock lock(mutex_);
    if (config_ != nullptr) FcConfigDestroy(config_);
    // Null makes the next Match load again and a repeated Release do nothing.
    config_ = nullptr;
  }

 private:
  Mutex mutex_;
  FcConfig* config_ GUARDED_BY(mutex_) = nullptr;
};

std::optional<MatchedFace> InstalledFonts::Match(const FaceQuery& query) {
  MutexLock lock(mutex_);
  // A failed load leaves null, so the next lookup tries again.
  if (config_ == nullptr) config_ = FcInitLoadConfigAndFonts();
  FcConfig* config = config_;
  if (config == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (!query.family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(query.family.c_str()));
  }
  if (query.japanese) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    // The pattern keeps its own copy, so the set is freed here.
    FcLangSetDestroy(langs);
  }
  if (query.monospace) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  // Converts between scales: OpenType 400 becomes fontconfig's 80, and 700 becomes 200.
  if (query.weight > 0) FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(query.weight));
  if (query.italic) FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
  if (query.scalable) FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (query.covering != 0) {
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, query.covering);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    FcCharSetDestroy(charset);
  }
  // Both substitutions must come before the match: first the configuration's rules, then defaults
  // for what is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // The nearest face, not a filter: it may lack the character in query.covering, so callers must
  // check the face itself.
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  MatchedFace face;
  FcChar8* text = nullptr;
  // The string belongs to match, so it is copied before match is destroyed.
  if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch) {
    face.file = reinterpret_cast<const char*>(text);
  }
  if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch) {
    face.family = reinterpret_cast<const char*>(text);
  }
  // A property the face lacks leaves the field at its default.
  FcPatternGetInteger(match, FC_INDEX, 0, &face.index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &face.weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &face.slant);
  int spacing = FC_PROPORTIONAL;
  if (FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch) {
    face.fixedPitch = spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL;
  }
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch) {
    face.coversJapanese =
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
  }
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch) {
    face.embolden = embolden == FcTrue;
  }
  FcMatrix* matrix = nullptr;
  // With no matrix the identity stays, which means no transformation.
  if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix != nullptr) {
    face.matrix[0] = matrix->xx;
    face.matrix[1] = matrix->xy;
    face.matrix[2] = matrix->yx;
    face.matrix[3] = matrix->yy;
  }
  FcPatternDestroy(match);
  return face;
}

InstalledFonts& Installed() {
  static InstalledFonts fonts;
  return fonts;
}

}  // namespace

std::optional<MatchedFace> MatchFace(const FaceQuery& query) { return Installed().Match(query); }

void ReleaseInstalledFonts() { Installed().Release(); }

}  // namespace ledboard
