#include "freetype_glyph_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "cp932.h"
#include "font_match.h"

namespace ledboard {

struct FreetypeGlyphSource::Library {
  std::mutex mutex;  // FreeType's library calls
  FT_Library ft = nullptr;
  Library() { FT_Init_FreeType(&ft); }
  ~Library() {
    if (ft != nullptr) FT_Done_FreeType(ft);
  }
};

namespace {

constexpr int kDefaultEmPixels = 16;

class FreetypeFont : public FontObject {
 public:
  FreetypeFont(std::shared_ptr<FreetypeGlyphSource::Library> library, const LogFont& lf)
      : library_(std::move(library)) {
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    FaceQuery query;
    query.family = Cp932ToUtf8(face);
    query.japanese = lf.lfCharSet == kShiftJisCharset;
    query.monospace = (lf.lfPitchAndFamily & 3) == kFixedPitch;
    query.weight = lf.lfWeight > 0 ? lf.lfWeight : 400;
    query.italic = lf.lfItalic != 0;
    query.scalable = true;
    std::optional<MatchedFace> matched = MatchFace(query);
    if (!matched) return;
    std::lock_guard libraryLock(library_->mutex);
    if (FT_New_Face(library_->ft, matched->file.c_str(), matched->index, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    outlines_ = FT_IS_SCALABLE(face_);
    if (!outlines_) return;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    double winAscent = os2 != nullptr ? os2->usWinAscent : face_->ascender;
    double winDescent = os2 != nullptr ? os2->usWinDescent : -face_->descender;
    double unitsPerEm = face_->units_per_EM > 0 ? face_->units_per_EM : 1000;
    // Negative heights are the em height, positive ones the cell height.
    double em = kDefaultEmPixels;
    if (lf.lfHeight < 0) {
      em = -static_cast<double>(lf.lfHeight);
    } else if (lf.lfHeight > 0 && winAscent + winDescent > 0) {
      em = lf.lfHeight * unitsPerEm / (winAscent + winDescent);
    }
    double emWidth = lf.lfWidth > 0 ? 2.0 * lf.lfWidth : em;
    FT_Set_Char_Size(face_, static_cast<FT_F26Dot6>(std::lround(emWidth * 64)),
                     static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72);
    ascent_ = static_cast<int32_t>(std::lround(winAscent * em / unitsPerEm));
    emboldenSynth_ = lf.lfWeight >= 600 && matched->weight < FC_WEIGHT_DEMIBOLD;
    obliqueSynth_ = lf.lfItalic != 0 && matched->slant == FC_SLANT_ROMAN;
  }

  ~FreetypeFont() override {
    if (face_ != nullptr) {
      std::lock_guard libraryLock(library_->mutex);
      FT_Done_Face(face_);
    }
  }

  int32_t Ascent() override { return ascent_; }

  std::optional<GlyphBitmap> Glyph(uint32_t code) override {
    if (face_ == nullptr || !outlines_) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = cache_.find(code);
    if (it == cache_.end()) it = cache_.emplace(code, Render(code)).first;
    return it->second;
  }

 private:
  GlyphBitmap Render(uint32_t code) {
    GlyphBitmap out;
    out.width = 1;
    out.height = 1;
    // A code the font lacks renders the font's missing-glyph picture (index 0).
    FT_UInt index = FT_Get_Char_Index(face_, Cp932CodeToUnicode(code));
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return out;
    if (emboldenSynth_) FT_GlyphSlot_Embolden(face_->glyph);
    if (obliqueSynth_) FT_GlyphSlot_Oblique(face_->glyph);
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0) return out;
    const FT_Bitmap& bm = face_->glyph->bitmap;
    if (bm.width == 0 || bm.rows == 0) return out;  // a blank: no bitmap, a 1 x 1 box
    out.stride = (bm.width + 31) / 32 * 4;
    out.bits.assign(std::size_t{out.stride} * bm.rows, 0);
    for (unsigned row = 0; row < bm.rows; ++row) {
      // pitch may be negative (rows bottom first).
      const unsigned char* src =
          bm.pitch >= 0 ? bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch
                        : bm.buffer + static_cast<std::ptrdiff_t>(bm.rows - 1 - row) * -bm.pitch;
      std::memcpy(out.bits.data() + std::size_t{row} * out.stride, src, (bm.width + 7) / 8);
    }
    out.width = bm.width;
    out.height = bm.rows;
    out.originX = face_->glyph->bitmap_left;
    out.originY = face_->glyph->bitmap_top;
    return out;
  }

  std::shared_ptr<FreetypeGlyphSource::Library> library_;
  std::mutex mutex_;
  FT_Face face_ = nullptr;
  bool outlines_ = false;
  int32_t ascent_ = 0;
  bool emboldenSynth_ = false;
  bool obliqueSynth_ = false;
  std::unordered_map<uint32_t, GlyphBitmap> cache_;
};

}  // namespace

FreetypeGlyphSource::FreetypeGlyphSource() : library_(std::make_shared<Library>()) {}

FreetypeGlyphSource::~FreetypeGlyphSource() = default;

std::shared_ptr<FontObject> FreetypeGlyphSource::CreateFont(const LogFont& font) {
  return std::make_shared<FreetypeFont>(library_, font);
}

}  // namespace ledboard
