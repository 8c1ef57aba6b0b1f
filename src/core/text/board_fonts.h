#pragma once

#include <memory>

#include "model/font_description.h"
#include "platform/glyph_source.h"
#include "platform/mutex.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"

namespace ledboard {

// The split layout's 16-dot font ("Font16"), the standard layout's 32-dot font ("Font32") and
// the fixed clock font.
enum class FontRole { kSplit, kStandard, kClock };

// The board's three fonts with their descriptions. A glyph error releases a font; it stays
// released (every glyph then fails) until a new description replaces it.
//
// Threads: used by whichever thread lays a text out and replaced by the thread that runs the
// settings; every slot is under the lock, and a font object handed out stays valid while held.
class BoardFonts {
 public:
  // Reads the two stored descriptions and creates all three fonts.
  BoardFonts(GlyphSource& glyphs, SettingsStore& store, const TextCodec& codec);

  std::shared_ptr<FontObject> Font(FontRole role) const;
  FontDescription Description(FontRole role) const;
  // Releases the font a layout failed with, if the slot still holds it; false when the settings
  // have put another there meanwhile, which stays.
  bool Release(FontRole role, const std::shared_ptr<FontObject>& failed);
  // Creates the font anew from description; a layout meanwhile keeps the old one.
  void Replace(FontRole role, const FontDescription& description);
  // Writes the stored font's section in full (the clock font is never stored).
  void Save(FontRole role);

 private:
  struct Slot {
    FontDescription description;
    std::shared_ptr<FontObject> font;
  };
  Slot& SlotOf(FontRole role) REQUIRES(mutex_) { return slots_[static_cast<int>(role)]; }
  const Slot& SlotOf(FontRole role) const REQUIRES(mutex_) {
    return slots_[static_cast<int>(role)];
  }

  GlyphSource& glyphs_;
  SettingsStore& store_;
  const TextCodec& codec_;
  mutable Mutex mutex_;
  Slot slots_[3] GUARDED_BY(mutex_);
};

}  // namespace ledboard
