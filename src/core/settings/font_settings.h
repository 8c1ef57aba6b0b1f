#pragma once

#include <string>

#include "model/font_description.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"

namespace ledboard {

// Reads one font section; fields missing or unreadable take the defaults of that section. The
// face name is stored as readable text; a name with no code page 932 form falls back to the
// default face, a longer one is cut to 31 bytes on a character boundary.
FontDescription ReadFontDescription(SettingsStore& store, const TextCodec& codec,
                                    const std::string& section, int32_t defaultHeight);
// Writes all fourteen keys of a font section, in their order.
void WriteFontDescription(SettingsStore& store, const TextCodec& codec, const std::string& section,
                          const FontDescription& font);

}  // namespace ledboard
