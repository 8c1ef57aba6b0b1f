#pragma once

#include <memory>
#include <string>
#include <vector>

#include "panel/column_buffer.h"
#include "panel/zeroed_array.h"
#include "platform/journal.h"
#include "platform/modal_dialogs.h"
#include "platform/mutex.h"
#include "platform/window_services.h"
#include "text/board_fonts.h"
#include "text/glyph_cache.h"
#include "text/message_layout.h"

namespace ledboard {

// Puts texts into the column buffer in the board's fonts. A glyph the font cannot draw says so
// ("TrueTypeの日本語を選んでください。" or "フォントが大きすぎます。"), asks for another font
// and lays the text out again. Cancel puts the row's default font back for this run (the
// stored font stays), and a font that failed once is not asked about again: it gives way to
// the default at once. When the default fails too, the text is left out, so a layout always
// ends. A layout is made outside the buffer, which takes it in one short step: a paint never
// waits for a layout. An unattended board writes the fault to the journal and takes the
// default without asking.
//
// Threads: the thread that shows a message; the buffer and the fonts lock themselves, the
// fonts that failed and the layout's own area are under the lock.
class TextStage {
 public:
  TextStage(ColumnBuffer& columns, BoardFonts& fonts, WindowServices& window, ModalDialogs& dialogs,
            Journal& journal, bool unattended)
      : columns_(columns),
        fonts_(fonts),
        window_(window),
        dialogs_(dialogs),
        journal_(journal),
        unattended_(unattended) {}

  // Lays text out and makes its cells the length the scroll runs over. source: where the text
  // comes from, for the journal ("/srv/board: comment4.txt").
  void Layout(LayoutKind kind, const std::string& text, const std::string& source);
  // The clock picture of text in the clock font; a glyph error releases the clock font and
  // says nothing.
  void LayoutClock(const std::string& text);
  // The split message's upper row: the first 48 columns of the row laid out last.
  void KeepHeadline();
  // Clears 96 words from word 8 * start on.
  void Blank32(uint16_t start);

 private:
  // After a glyph error of the role's font: puts another font in its place; false when there is
  // none left to try.
  bool ReplaceFailedFont(FontRole role, GlyphResult failure, const std::string& source)
      EXCLUDES(mutex_);

  ColumnBuffer& columns_;
  BoardFonts& fonts_;
  WindowServices& window_;
  ModalDialogs& dialogs_;
  Journal& journal_;
  const bool unattended_;
  Mutex mutex_;
  std::vector<FontDescription> failed_[2] GUARDED_BY(mutex_);  // by role: split, standard
  // The glyphs of each role's font as its layouts placed them (split, standard), and the font
  // they are of: a font replaced since is gone, or another.
  struct Glyphs {
    std::weak_ptr<FontObject> font;
    std::unique_ptr<GlyphCache> cache;
  };
  GlyphCache& GlyphsOf(FontRole role, const std::shared_ptr<FontObject>& font) REQUIRES(mutex_);
  Glyphs glyphs_[2] GUARDED_BY(mutex_);
  // Where a layout is made before the buffer takes it.
  ZeroedArray<ColumnWord> area_ GUARDED_BY(mutex_){kTextAreaWords};
};

}  // namespace ledboard
