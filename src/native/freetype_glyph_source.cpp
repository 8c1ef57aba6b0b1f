#include "freetype_glyph_source.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "cp932.h"
#include "font_file_stream.h"
#include "font_match.h"
#include "platform/mutex.h"

namespace ledboard {

namespace {

struct SharedFace;

}  // namespace

struct FreetypeGlyphSource::Library {
  Mutex mutex;  // FreeType's library calls and the open faces
  FT_Library ft = nullptr;
  // The faces open now, by file and face index: every font of a file shares one.
  std::map<std::string, std::weak_ptr<SharedFace>> faces GUARDED_BY(mutex);
  Library() { FT_Init_FreeType(&ft); }
  ~Library() {
    if (ft != nullptr) FT_Done_FreeType(ft);
  }
};

namespace {

// One open face of a font file, for every font of that file (each with a size of its own on
// it). Its lock covers every use of the face, from any thread.
struct SharedFace {
  std::shared_ptr<FreetypeGlyphSource::Library> library;
  std::unique_ptr<FontFileStream> file;  // outlives the face
  FT_Face face = nullptr;
  Mutex mutex;
  ~SharedFace() {
    MutexLock libraryLock(library->mutex);
    FT_Done_Face(face);
  }
};

std::shared_ptr<SharedFace> OpenShared(const std::shared_ptr<FreetypeGlyphSource::Library>& library,
                                       const std::string& file, int index) {
  MutexLock libraryLock(library->mutex);
  std::weak_ptr<SharedFace>& entry = library->faces[file + "#" + std::to_string(index)];
  if (std::shared_ptr<SharedFace> open = entry.lock()) return open;
  std::unique_ptr<FontFileStream> stream = FontFileStream::Open(file);
  if (stream == nullptr) return nullptr;
  FT_Open_Args args = stream->Args();
  FT_Face face = nullptr;
  if (FT_Open_Face(library->ft, &args, index, &face) != 0) return nullptr;
  auto shared = std::shared_ptr<SharedFace>(new SharedFace{library, std::move(stream), face, {}});
  entry = shared;
  return shared;
}

constexpr int kDefaultEmPixels = 16;

FT_Fixed ToFixed(double x) { return static_cast<FT_Fixed>(std::lround(x * 65536.0)); }

// A shared face at the font's own size, with the synthesis fontconfig asked for: emboldening
// (applied across only, so that no glyph grows taller than its row) and a transformation (the
// shear of an oblique). Used under the shared face's lock, its size made the active one.
struct SizedFace {
  std::shared_ptr<SharedFace> shared;
  FT_Size size = nullptr;
  bool embolden = false;
  bool transform = false;
  FT_Matrix matrix{0x10000, 0, 0, 0x10000};
  FT_Face Face() const { return shared ? shared->face : nullptr; }
};

// Loads a glyph's outline with the face's transformation, emboldened across by strength (26.6
// pixels), and renders it; false when FreeType cannot. Under the face's lock.
bool LoadAndRender(const SizedFace& f, FT_UInt index, FT_Pos strength) {
  FT_Face face = f.Face();
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (f.transform) FT_Outline_Transform(&slot->outline, &f.matrix);
    if (strength > 0) FT_Outline_EmboldenXY(&slot->outline, strength, 0);
  }
  return FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0;
}

// Under the face's lock.
GlyphBitmap RenderGlyph(const SizedFace& f, FT_UInt index) {
  GlyphBitmap out;
  out.width = 1;
  out.height = 1;
  FT_Face face = f.Face();
  FT_Activate_Size(f.size);
  // The strength FreeType's own emboldening takes, but across only, and no more than the cell
  // leaves: a glyph that fits its em's width regular still fits it bold.
  FT_Pos strength =
      f.embolden ? FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24 : 0;
  if (!LoadAndRender(f, index, strength)) return out;
  const unsigned cell = face->size->metrics.x_ppem;
  if (strength > 0 && face->glyph->bitmap.width > cell) {
    if (!LoadAndRender(f, index, 0)) return out;
    if (face->glyph->bitmap.width <= cell) {
      FT_Pos fits = 0;
      for (FT_Pos step = strength / 2; step > 0; step /= 2) {
        if (!LoadAndRender(f, index, fits + step)) return out;
        if (face->glyph->bitmap.width <= cell) fits += step;
      }
      strength = fits;
    }
    if (!LoadAndRender(f, index, strength)) return out;
  }
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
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
  out.originX = slot->bitmap_left;
  out.originY = slot->bitmap_top;
  return out;
}

class FreetypeFont : public FontObject {
 public:
  FreetypeFont(std::shared_ptr<FreetypeGlyphSource::Library> library, const FontDescription& lf)
      : library_(std::move(library)) {
    std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
    query_.family = Cp932ToUtf8(face);
    query_.japanese = IsJapaneseCharset(lf.lfCharSet);
    query_.monospace = (lf.lfPitchAndFamily & 3) == kFixedPitch;
    query_.weight = lf.lfWeight > 0 ? lf.lfWeight : 400;
    query_.italic = lf.lfItalic != 0;
    query_.scalable = true;
    std::optional<MatchedFace> matched = MatchFace(query_);
    if (!matched) return;
    primaryFile_ = matched->file;
    if (!Open(*matched, primary_)) return;
    FT_Face f = primary_.Face();
    MutexLock faceLock(primary_.shared->mutex);
    outlines_ = FT_IS_SCALABLE(f);
    if (!outlines_) return;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    const FT_Long winAscent = os2 != nullptr ? os2->usWinAscent : f->ascender;
    const FT_Long winDescent = os2 != nullptr ? os2->usWinDescent : -f->descender;
    const double unitsPerEm = f->units_per_EM > 0 ? f->units_per_EM : 1000;
    // Negative heights are the em height, positive ones the cell height.
    em_ = kDefaultEmPixels;
    if (lf.lfHeight < 0) {
      em_ = -static_cast<double>(lf.lfHeight);
    } else if (lf.lfHeight > 0 && winAscent + winDescent > 0) {
      em_ = lf.lfHeight * unitsPerEm / static_cast<double>(winAscent + winDescent);
    }
    emWidth_ = lf.lfWidth > 0 ? 2.0 * lf.lfWidth : em_;
    sizeRefused_ = !SetSize(primary_);
    // The ascent at the size the glyphs are rendered at: a TrueType face that asks for whole
    // pixel sizes (bit 3 of its header's flags) is hinted at the rounded size.
    FT_Fixed scale = f->size->metrics.y_scale;
    const TT_Header* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(f, FT_SFNT_HEAD));
    if (head != nullptr && (head->Flags & 8) != 0) {
      scale = FT_DivFix(static_cast<FT_Long>(f->size->metrics.y_ppem) << 6, f->units_per_EM);
    }
    ascent_ = static_cast<int32_t>((FT_MulFix(winAscent, scale) + 32) >> 6);
  }

  ~FreetypeFont() override {
    Close(primary_);
    for (auto& [file, face] : fallbacks_) Close(face);
  }

  int32_t Ascent() override { return ascent_; }

  std::shared_ptr<const GlyphBitmap> Glyph(uint32_t code) override {
    if (primary_.Face() == nullptr || !outlines_) return nullptr;
    // Larger than any cell, as the glyphs of such a size would be.
    static const auto kRefused =
        std::make_shared<const GlyphBitmap>(GlyphBitmap{UINT32_MAX, UINT32_MAX, 0, 0, 4, {}});
    if (sizeRefused_) return kRefused;
    MutexLock lock(mutex_);
    auto it = cache_.find(code);
    if (it == cache_.end()) {
      it = cache_.emplace(code, std::make_shared<const GlyphBitmap>(Render(code))).first;
    }
    return it->second;
  }

 private:
  // Opens (or shares) the matched face and makes a size of this font's own on it.
  bool Open(const MatchedFace& matched, SizedFace& out) {
    out.shared = OpenShared(library_, matched.file, matched.index);
    if (!out.shared) return false;
    {
      MutexLock faceLock(out.shared->mutex);
      if (FT_New_Size(out.shared->face, &out.size) != 0) {
        out.shared.reset();
        return false;
      }
    }
    out.embolden = matched.embolden;
    out.matrix = FT_Matrix{ToFixed(matched.matrix[0]), ToFixed(matched.matrix[1]),
                           ToFixed(matched.matrix[2]), ToFixed(matched.matrix[3])};
    out.transform = out.matrix.xx != 0x10000 || out.matrix.xy != 0 || out.matrix.yx != 0 ||
                    out.matrix.yy != 0x10000;
    return true;
  }

  static void Close(SizedFace& f) {
    if (!f.shared) return;
    MutexLock faceLock(f.shared->mutex);
    FT_Done_Size(f.size);
    f.size = nullptr;
  }

  // Under the face's lock. False when FreeType refuses the size (more than 65535 pixels).
  bool SetSize(const SizedFace& f) const {
    FT_Activate_Size(f.size);
    return FT_Set_Char_Size(f.Face(), static_cast<FT_F26Dot6>(std::llround(emWidth_ * 64)),
                            static_cast<FT_F26Dot6>(std::llround(em_ * 64)), 72, 72) == 0;
  }

  GlyphBitmap Render(uint32_t code) REQUIRES(mutex_) {
    const char32_t c = Cp932CodeToUnicode(code);
    FT_UInt index = 0;
    {
      MutexLock faceLock(primary_.shared->mutex);
      index = FT_Get_Char_Index(primary_.Face(), c);
      // Anything but a character the font lacks; a code no character stands for is the font's
      // missing-glyph picture.
      if (index != 0 || c == 0) return RenderGlyph(primary_, index);
    }
    // A character the chosen font lacks comes from the nearest installed font that has it, at
    // the same size and on the same baseline.
    if (const SizedFace* fallback = FallbackFor(c)) {
      MutexLock faceLock(fallback->shared->mutex);
      const FT_UInt other = FT_Get_Char_Index(fallback->Face(), c);
      if (other != 0) return RenderGlyph(*fallback, other);
    }
    MutexLock faceLock(primary_.shared->mutex);
    return RenderGlyph(primary_, index);
  }

  const SizedFace* FallbackFor(char32_t c) REQUIRES(mutex_) {
    FaceQuery query = query_;
    query.covering = c;
    std::optional<MatchedFace> matched = MatchFace(query);
    if (!matched || matched->file == primaryFile_) return nullptr;
    const std::string key = matched->file + "#" + std::to_string(matched->index);
    auto it = fallbacks_.find(key);
    if (it == fallbacks_.end()) {
      SizedFace face;
      if (Open(*matched, face)) {
        MutexLock faceLock(face.shared->mutex);
        if (!FT_IS_SCALABLE(face.Face()) || !SetSize(face)) {
          FT_Done_Size(face.size);
          face = SizedFace{};
        }
      }
      it = fallbacks_.emplace(key, face).first;
    }
    return it->second.shared ? &it->second : nullptr;
  }

  std::shared_ptr<FreetypeGlyphSource::Library> library_;
  Mutex mutex_;  // the fallbacks and the cache
  FaceQuery query_;
  std::string primaryFile_;
  SizedFace primary_;
  std::unordered_map<std::string, SizedFace> fallbacks_ GUARDED_BY(mutex_);  // by file and index
  bool outlines_ = false;
  bool sizeRefused_ = false;  // FreeType would not take the size: every glyph is too large
  double em_ = kDefaultEmPixels;
  double emWidth_ = kDefaultEmPixels;
  int32_t ascent_ = 0;
  std::unordered_map<uint32_t, std::shared_ptr<const GlyphBitmap>> cache_ GUARDED_BY(mutex_);
};

}  // namespace

FreetypeGlyphSource::FreetypeGlyphSource() : library_(std::make_shared<Library>()) {}

FreetypeGlyphSource::~FreetypeGlyphSource() = default;

std::shared_ptr<FontObject> FreetypeGlyphSource::CreateFont(const FontDescription& font) {
  auto made = std::make_shared<FreetypeFont>(library_, font);
  // Fonts are made at the start and after a change of settings; what is looked up after that
  // is only a character the font lacks, which a Japanese font seldom does. So fontconfig's
  // configuration is let go once a font is made: a board at rest holds none of it.
  ReleaseInstalledFonts();
  return made;
}

}  // namespace ledboard
