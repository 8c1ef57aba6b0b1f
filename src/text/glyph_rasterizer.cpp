#include <cmath>
#include <vector>

#include "app/display_dialog.h"
#include "text/glyph_packer.h"

namespace ledboard {
namespace {

using Packer = void (*)(ColumnWord*, const uint8_t*, std::size_t, uint16_t, int32_t, int32_t,
                        uint16_t);

Packer PackerFor(int packWidth) {
  switch (packWidth) {
    case 8:
      return PackGlyph8;
    case 16:
      return PackGlyph16;
    default:
      return PackGlyph32;
  }
}

}  // namespace

GlyphResult DisplayDialog::Rasterize(FontSlot& slot, uint32_t code, uint16_t cell, uint32_t limit,
                                     int packWidth) {
  // A released font leaves the default font, which has no outlines.
  std::shared_ptr<FontObject> font = slot.Get();
  if (!font) return GlyphUnavailable;
  TextMetrics tm = font->GetTextMetrics();
  double a = state_.glyphAngle * 3.1415927 / 180;
  Mat2 matrix{ToFixed(std::cos(a)), ToFixed(std::sin(a)), ToFixed(-std::sin(a)),
              ToFixed(std::cos(a))};
  GlyphMetrics gm;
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
  std::lock_guard lock(state_.panelMutex);
  PackerFor(packWidth)(state_.columns.data(), buffer.data(), size,
                       static_cast<uint16_t>(gm.gmBlackBoxY), gm.gmptGlyphOriginX,
                       tm.tmAscent - gm.gmptGlyphOriginY, cell);
  return GlyphDone;
}

GlyphResult DisplayDialog::RasterizeChar16(uint16_t code, uint16_t cell) {
  return Rasterize(state_.font16, code & 0xFF, cell, 16, 8);
}

GlyphResult DisplayDialog::RasterizeWideChar16(uint16_t code, uint16_t cell) {
  return Rasterize(state_.font16, code, cell, 16, 16);
}

GlyphResult DisplayDialog::RasterizeChar32(uint16_t code, uint16_t cell) {
  if ((code & 0xFF) == 0x20) return GlyphDone;
  return Rasterize(state_.font32, code & 0xFF, cell, 32, 32);
}

GlyphResult DisplayDialog::RasterizeWideChar32(uint16_t code, uint16_t cell) {
  if (code == 0x8140) return GlyphDone;  // the full-width blank
  return Rasterize(state_.font32, code, cell, 32, 32);
}

GlyphResult DisplayDialog::RasterizeClockChar(uint16_t code, uint16_t cell) {
  return Rasterize(state_.clockFont, code & 0xFF, cell, 16, 8);
}

}  // namespace ledboard
