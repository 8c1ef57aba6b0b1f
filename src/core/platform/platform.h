#pragma once

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/glyph_source.h"
#include "platform/journal.h"
#include "platform/modal_dialogs.h"
#include "platform/settings_store.h"
#include "platform/text_codec.h"
#include "platform/threads.h"
#include "platform/window_services.h"

namespace ledboard {

// Everything the board reaches outside itself. The referenced objects outlive the board.
struct Platform {
  WindowServices& window;
  Clock& clock;
  SettingsStore& store;
  GlyphSource& glyphs;
  ModalDialogs& dialogs;
  Files& files;
  ThreadStarter& threads;
  const TextCodec& codec;
  Journal& journal;
  // Nobody is at the board: what it would ask a person goes to the journal, and it goes on.
  bool unattended = false;
};

}  // namespace ledboard
