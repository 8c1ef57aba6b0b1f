/*
 * Keeps a description and a font object for each role, both replaced together under one mutex.
 * Callers get shared pointers or copies, so they work on without the lock.
 */
#include "text/board_fonts.h"

#include "settings/font_settings.h"
#include "settings/settings_keys.h"

namespace ledboard {

BoardFonts::BoardFonts(GlyphSource& glyphs, SettingsStore& store, const TextCodec& codec)
    : glyphs_(glyphs), store_(store), codec_(codec) {
  Replace(FontRole::kSplit, ReadFontDescription(store, codec, kSectionFont16, -16));
  Replace(FontRole::kStandard, ReadFontDescription(store, codec, kSectionFont32, -32));
  Replace(FontRole::kClock, DefaultFontDescription(-16));
}

std::shared_ptr<FontObject> BoardFonts::Font(FontRole role) const {
  MutexLock lock(mutex_);
  return SlotOf(role).font;
}

FontDescription BoardFonts::Description(FontRole role) const {
  MutexLock lock(mutex_);
  return SlotOf(role).description;
}

// The description survives a release, so Save can still write it. A second release of the same
// font finds the slot empty and returns false.
bool BoardFonts::Release(FontRole role, const std::shared_ptr<FontObject>& failed) {
  MutexLock lock(mutex_);
  Slot& slot = SlotOf(role);
  if (slot.font != failed) return false;
  slot.font.reset();
  return true;
}

void BoardFonts::Replace(FontRole role, const FontDescription& description) {
  // Created before the lock is taken, so layouts asking for a font do not wait for it.
  std::shared_ptr<FontObject> font = glyphs_.CreateFont(description);
  MutexLock lock(mutex_);
  SlotOf(role) = Slot{description, std::move(font)};
}

void BoardFonts::Save(FontRole role) {
  if (role == FontRole::kClock) return;
  WriteFontDescription(store_, codec_, role == FontRole::kSplit ? kSectionFont16 : kSectionFont32,
                       Description(role));
}

}  // namespace ledboard
