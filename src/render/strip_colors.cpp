/*
 * Changes the colours of the two dot strips and keeps the window background in step with the upper
 * one. Each change first checks the strip data, then sets palette entries from kColorTable, and
 * last rebuilds the strip's images, which show the new entries only after that. Only the upper
 * strip's background moves ctlColorIndex, which OnCtlColor turns into the colour to paint.
 */
#include "app/display_dialog.h"
#include "app/settings_keys.h"
#include "render/color_index.h"

namespace ledboard {
namespace {

int EntryOfRole(uint8_t role) {
  switch (role) {
    case RoleUnlit:
      return kUnlitEntry;
    case RoleLit:
      return kLitEntry;
    // Any role other than unlit or lit selects the background entry.
    default:
      return kBackgroundEntry;
  }
}

}  // namespace

int DisplayDialog::OnCreate() {
  RebuildStripImages(state_.stripUpper);
  RebuildStripImages(state_.stripLower);
  return 0;
}

bool DisplayDialog::StripDataAtHand() {
  // Both strips are checked on the upper strip's data.
  bool found = state_.stripUpper.FirstByte() == 40;
  state_.stripHeaderFound = found ? 1 : 0;
  // The warning appears on each failed check, and the callers then leave strip and background as
  // they were.
  if (!found) {
    platform_.window.MessageBox("カラー選択できません。", kApplicationName, MessageIcon::kWarning,
                                MessageButtons::kOk);
  }
  return found;
}

void DisplayDialog::RebuildStripImages(DotStrip& strip) {
  strip.RebuildImages(platform_.window.SystemWindowColor());
}

void DisplayDialog::MoveBackgroundTo(uint8_t color) {
  // An unchanged colour asks for no repaint. A new one needs the erase too, since the area around
  // the dots changes as well.
  if (color != state_.ctlColorIndex) {
    state_.ctlColorIndex = color;
    platform_.window.InvalidateWindow(true);
  }
}

void DisplayDialog::RecolorStrip(DotStrip& strip, uint8_t color, uint8_t role, bool upper) {
  if (!StripDataAtHand()) return;
  // An index outside the table leaves the entry's present colour, but the images are still
  // rebuilt.
  if (IsColorIndex(color)) strip.SetEntry(EntryOfRole(role), kColorTable[color]);
  RebuildStripImages(strip);
  if (upper && role == RoleBackground) MoveBackgroundTo(color);
}

void DisplayDialog::RecolorUpperStrip(uint8_t color, uint8_t role) {
  RecolorStrip(state_.stripUpper, color, role, true);
}

void DisplayDialog::RecolorLowerStrip(uint8_t color, uint8_t role) {
  RecolorStrip(state_.stripLower, color, role, false);
}

void DisplayDialog::SetStripColors(DotStrip& strip, uint8_t unlit, uint8_t lit, uint8_t background,
                                   bool upper) {
  if (!StripDataAtHand()) return;
  // Each index is checked by itself, so one bad value does not hold back the other two. The images
  // are rebuilt once, after all three.
  if (IsColorIndex(unlit)) strip.SetEntry(kUnlitEntry, kColorTable[unlit]);
  if (IsColorIndex(lit)) strip.SetEntry(kLitEntry, kColorTable[lit]);
  if (IsColorIndex(background)) strip.SetEntry(kBackgroundEntry, kColorTable[background]);
  RebuildStripImages(strip);
  // The index is passed on even when it is outside the table; the strip then keeps its old
  // background entry while OnCtlColor gives black.
  if (upper) MoveBackgroundTo(background);
}

void DisplayDialog::SetUpperStripColors(uint8_t unlit, uint8_t lit, uint8_t background) {
  SetStripColors(state_.stripUpper, unlit, lit, background, true);
}

void DisplayDialog::SetLowerStripColors(uint8_t unlit, uint8_t lit, uint8_t background) {
  SetStripColors(state_.stripLower, unlit, lit, background, false);
}

Rgb DisplayDialog::OnCtlColor() {
  uint8_t index = state_.ctlColorIndex;
  // An index outside the table (only from a hand-edited store) paints black.
  return IsColorIndex(index) ? kColorTable[index] : Rgb{0, 0, 0};
}

}  // namespace ledboard
