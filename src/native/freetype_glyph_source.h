#pragma once

#include <memory>

#include "platform/glyph_source.h"

namespace ledboard {

// Glyphs from the installed fonts: fontconfig picks the face for a font description and
// FreeType renders one-bit bitmaps from its outlines.
class FreetypeGlyphSource : public GlyphSource {
 public:
  FreetypeGlyphSource();
  ~FreetypeGlyphSource() override;
  std::shared_ptr<FontObject> CreateFont(const FontDescription& font) override;

  struct Library;

 private:
  std::shared_ptr<Library> library_;
};

}  // namespace ledboard
