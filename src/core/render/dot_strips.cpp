/*
 * Translates colour indices and roles into palette entries of the two strips. The setters follow
 * one path: write the entries, rebuild the strip's pictures, which a palette change alone does not
 * do, and for the upper strip pass the background on to the window.
 */
#include "render/dot_strips.h"

namespace ledboard {
namespace {

int EntryOfRole(ColorRole role) {
  switch (role) {
    case RoleUnlit:
      return kUnlitEntry;
    case RoleLit:
      return kLitEntry;
    default:
      return kBackgroundEntry;
  }
}

void SetColors(DotStrip& strip, uint8_t unlit, uint8_t lit, uint8_t background) {
  // Each index is tested by itself, so one outside 0 to 7 leaves its entry alone and the others
  // still apply.
  if (IsColorIndex(unlit)) strip.SetEntry(kUnlitEntry, kColorTable[unlit]);
  if (IsColorIndex(lit)) strip.SetEntry(kLitEntry, kColorTable[lit]);
  if (IsColorIndex(background)) strip.SetEntry(kBackgroundEntry, kColorTable[background]);
}

}  // namespace

DotStrips::DotStrips(WindowServices& window) : window_(window) {}

void DotStrips::Build() {
  Rebuild(upper_);
  Rebuild(lower_);
}

void DotStrips::Rebuild(DotStrip& strip) { strip.RebuildImages(window_.WindowColor()); }

void DotStrips::MoveBackgroundTo(uint8_t color) {
  // The exchange stores and compares in one atomic step, so setting the current colour again
  // requests no erase.
  if (background_.exchange(color) != color) window_.RequestErase();
}

void DotStrips::RecolorUpper(uint8_t color, ColorRole role) {
  if (IsColorIndex(color)) upper_.SetEntry(EntryOfRole(role), kColorTable[color]);
  Rebuild(upper_);
  if (role == RoleBackground) MoveBackgroundTo(color);
}

void DotStrips::RecolorLower(uint8_t color, ColorRole role) {
  if (IsColorIndex(color)) lower_.SetEntry(EntryOfRole(role), kColorTable[color]);
  Rebuild(lower_);
}

void DotStrips::SetUpperColors(uint8_t unlit, uint8_t lit, uint8_t background) {
  SetColors(upper_, unlit, lit, background);
  // One rebuild serves all three entries, and it comes first so that the new pictures are in place
  // when an erase is requested.
  Rebuild(upper_);
  MoveBackgroundTo(background);
}

void DotStrips::SetLowerColors(uint8_t unlit, uint8_t lit, uint8_t background) {
  SetColors(lower_, unlit, lit, background);
  Rebuild(lower_);
}

Rgb DotStrips::Background() const {
  const uint8_t index = background_.load();
  return IsColorIndex(index) ? kColorTable[index] : Rgb{0, 0, 0};
}

}  // namespace ledboard
