#pragma once

#include <string>

#include "model/log_font.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"

namespace ledboard {

// Reads one font section; fields missing or unreadable take the defaults of that section. The
// face name is stored as readable text; a name with no code page 932 form falls back to the
// default face, a longer one is cut to 31 bytes on a character boundary.
LogFont ReadLogFont(SettingsStore& store, const TextCodec& codec, const std::string& section,
                    int32_t defaultHeight);
// Writes all fourteen keys of a font section, in their order.
void WriteLogFont(SettingsStore& store, const TextCodec& codec, const std::string& section,
                  const LogFont& font);

}  // namespace ledboard
