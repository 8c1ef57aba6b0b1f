#pragma once

#include <string>

#include "panel/column_buffer.h"
#include "platform/modal_dialogs.h"
#include "platform/window_services.h"
#include "text/board_fonts.h"
#include "text/message_layout.h"

namespace ledboard {

// Puts texts into the column buffer in the board's fonts. A glyph the font cannot draw says so
// ("TrueTypeの日本語を選んでください。" or "フォントが大きすぎます。"), asks for another font
// and lays the text out again, until the text is laid out.
//
// Threads: the thread that shows a message; the buffer and the fonts lock themselves.
class TextStage {
 public:
  TextStage(ColumnBuffer& columns, BoardFonts& fonts, WindowServices& window, ModalDialogs& dialogs)
      : columns_(columns), fonts_(fonts), window_(window), dialogs_(dialogs) {}

  // Lays text out and makes its cells the length the scroll runs over.
  void Layout(LayoutKind kind, const std::string& text);
  // The clock picture of text in the clock font; a glyph error releases the clock font and
  // says nothing.
  void LayoutClock(const std::string& text);
  // The split message's upper row: the first 48 columns of the row laid out last.
  void KeepHeadline();
  // Clears 96 words from word 8 * start on.
  void Blank32(uint16_t start);

 private:
  void ReselectFont(FontRole role);

  ColumnBuffer& columns_;
  BoardFonts& fonts_;
  WindowServices& window_;
  ModalDialogs& dialogs_;
};

}  // namespace ledboard
