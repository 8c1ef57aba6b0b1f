#include "text/glyph_rasterizer.h"

#include "text/glyph_packer.h"

namespace ledboard {
namespace {

GlyphResult Rasterize(FontObject* font, uint32_t code, uint16_t cell, uint32_t limit,
                      GlyphPacker pack, std::span<ColumnWord> text) {
  if (font == nullptr) return GlyphUnavailable;
  const std::shared_ptr<const GlyphBitmap> glyph = font->Glyph(code);
  if (!glyph) return GlyphUnavailable;
  if (glyph->width > limit || glyph->height > limit) return GlyphTooLarge;
  pack(text, *glyph, font->Ascent() - glyph->originY, cell);
  return GlyphDone;
}

}  // namespace

GlyphResult RasterizeChar16(FontObject* font, uint16_t code, uint16_t cell,
                            std::span<ColumnWord> text) {
  return Rasterize(font, code & 0xFF, cell, 16, PackGlyph8, text);
}

GlyphResult RasterizeWideChar16(FontObject* font, uint16_t code, uint16_t cell,
                                std::span<ColumnWord> text) {
  return Rasterize(font, code, cell, 16, PackGlyph16, text);
}

GlyphResult RasterizeChar32(FontObject* font, uint16_t code, uint16_t cell,
                            std::span<ColumnWord> text) {
  if ((code & 0xFF) == 0x20) return GlyphDone;
  return Rasterize(font, code & 0xFF, cell, 32, PackGlyph32, text);
}

GlyphResult RasterizeWideChar32(FontObject* font, uint16_t code, uint16_t cell,
                                std::span<ColumnWord> text) {
  if (code == 0x8140) return GlyphDone;  // the full-width blank
  return Rasterize(font, code, cell, 32, PackGlyph32, text);
}

}  // namespace ledboard
