/*
 * Fetches a character's bitmap from one of three font slots, turned by the panel's glyph angle,
 * and hands it to the packer for its size. The short methods at the end only choose slot, size
 * limit and packer. A font that fails or is too large is released from its slot, and the result
 * tells the caller to have another one chosen.
 */
#include <cmath>
#include <vector>

#include "app/display_dialog.h"
#include "text/glyph_packer.h"

namespace ledboard {

GlyphResult DisplayDialog::Rasterize(FontSlot& slot, uint32_t code, uint16_t cell, uint32_t limit,
                                     GlyphPacker pack) {
  // A released font leaves the default font, which has no outlines.
  std::shared_ptr<FontObject> font = slot.Get();
  if (!font) return GlyphUnavailable;
  TextMetrics tm = font->GetTextMetrics();
  double a = state_.glyphAngle * 3.1415927 / 180;
  Mat2 matrix{ToFixed(std::cos(a)), ToFixed(std::sin(a)), ToFixed(-std::sin(a)),
              ToFixed(std::cos(a))};
  GlyphMetrics gm;
  // Without a buffer the call only reports the bytes needed; the second call fetches the bitmap.
  uint32_t size = font->GetGlyphOutline(code, gm, 0, nullptr, matrix);
  if (size == kGdiError) {
    slot.Release();
    return GlyphUnavailable;
  }
  if (gm.gmBlackBoxX > limit || gm.gmBlackBoxY > limit) {
    slot.Release();
    return GlyphTooLarge;
  }
  std::vector<uint8_t> buffer(std::size_t{size} * 2);
  font->GetGlyphOutline(code, gm, size, buffer.data(), matrix);
  // Locked only for the packing, so that fetching the outline does not hold up others who need the
  // panel.
  std::lock_guard lock(state_.panelMutex);
  pack(state_.columns.data(), buffer.data(), size, static_cast<uint16_t>(gm.gmBlackBoxY),
       gm.gmptGlyphOriginX, tm.tmAscent - gm.gmptGlyphOriginY, cell);
  return GlyphDone;
}

GlyphResult DisplayDialog::RasterizeChar16(uint16_t code, uint16_t cell) {
  return Rasterize(state_.font16, code & 0xFF, cell, 16, PackGlyph8);
}

GlyphResult DisplayDialog::RasterizeWideChar16(uint16_t code, uint16_t cell) {
  return Rasterize(state_.font16, code, cell, 16, PackGlyph16);
}

GlyphResult DisplayDialog::RasterizeChar32(uint16_t code, uint16_t cell) {
  // Draws and clears nothing, which relies on LayoutText having wiped the columns beforehand.
  if ((code & 0xFF) == 0x20) return GlyphDone;
  return Rasterize(state_.font32, code & 0xFF, cell, 32, PackGlyph32);
}

GlyphResult DisplayDialog::RasterizeWideChar32(uint16_t code, uint16_t cell) {
  if (code == 0x8140) return GlyphDone;  // the full-width blank
  return Rasterize(state_.font32, code, cell, 32, PackGlyph32);
}

GlyphResult DisplayDialog::RasterizeClockChar(uint16_t code, uint16_t cell) {
  return Rasterize(state_.clockFont, code & 0xFF, cell, 16, PackGlyph8);
}

}  // namespace ledboard
