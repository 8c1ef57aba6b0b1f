/*
 * Makes each text's columns in an area of its own under the stage's lock, then hands them to the
 * column buffer in one call. When a glyph fails, the font is released, another one takes its role
 * and the layout starts again from the first byte, until the text fits a font or is left out. The
 * clock picture and the headline skip that area and edit the buffer's spans directly. The headline
 * is copied from the row laid out last, so it has to be kept before the next text is laid out.
 */
#include "text/text_stage.h"

#include <algorithm>

namespace ledboard {

void TextStage::Layout(LayoutKind kind, const std::string& text, const std::string& source) {
  const FontRole role = kind == LayoutKind::kStandard ? FontRole::kStandard : FontRole::kSplit;
  const bool standard = kind == LayoutKind::kStandard;
  const auto bytes = static_cast<uint32_t>(std::min<std::size_t>(text.size(), kMaxTextBytes));
  for (;;) {
    // Fetched anew on each pass, since the pass before may have replaced it. The shared pointer
    // keeps this font alive through the layout even if the settings swap it meanwhile.
    const std::shared_ptr<FontObject> font = fonts_.Font(role);
    LayoutResult result;
    {
      MutexLock lock(mutex_);
      const std::string_view laid = std::string_view(text).substr(0, bytes);
      // Cut to the words this text needs, and never beyond the area itself, where first() would be
      // undefined.
      const std::span<ColumnWord> area =
          area_.first(std::min(LayoutWords(standard, LayoutCells(kind, laid)), kTextAreaWords));
      result = LayoutText(kind, laid, GlyphsOf(role, font), area);
      if (result.failure == GlyphDone) {
        // Still under the lock: the columns lie in area_, which the next layout overwrites.
        columns_.TakeLayout(area.first(LayoutWords(standard, result.cells)), result.cells,
                            standard);
        return;
      }
    }
    // A font the settings replaced during the layout says nothing of the new one: lay out again.
    if (!fonts_.Release(role, font)) continue;
    // The lock is free again here, as it must be: the call takes it itself and may wait for a
    // dialog.
    if (!ReplaceFailedFont(role, result.failure, source)) {
      // No font draws it: the text is left out, and the board goes on.
      MutexLock lock(mutex_);
      // With 0 cells just the unlit margins remain. They are cleared because the failed pass may
      // have left glyphs in these words.
      const std::span<ColumnWord> blank = area_.first(LayoutWords(standard, 0));
      std::fill(blank.begin(), blank.end(), 0);
      columns_.TakeLayout(blank, 0, standard);
      return;
    }
  }
}

GlyphCache& TextStage::GlyphsOf(FontRole role, const std::shared_ptr<FontObject>& font) {
  Glyphs& glyphs = glyphs_[role == FontRole::kStandard ? 1 : 0];
  // A weak pointer tells a new font from an old one even when it was allocated at the same
  // address, which a plain pointer could not.
  if (glyphs.cache == nullptr || glyphs.font.lock() != font) {
    glyphs.font = font;
    glyphs.cache = std::make_unique<GlyphCache>(font.get());
  }
  return *glyphs.cache;
}

bool TextStage::ReplaceFailedFont(FontRole role, GlyphResult failure, const std::string& source) {
  const FontDescription failed = fonts_.Description(role);
  // A negative height is the character height in dots: 32 for the standard line, 16 for a split
  // row.
  const FontDescription fallback = DefaultFontDescription(role == FontRole::kStandard ? -32 : -16);
  bool askedBefore = false;
  {
    MutexLock lock(mutex_);
    std::vector<FontDescription>& list = failed_[role == FontRole::kStandard ? 1 : 0];
    // Noted before anyone is asked, so choosing the same font again in the dialog leads to the
    // default on the next failure, not to a second question. The lock ends with this block, before
    // the message box opens.
    askedBefore = std::find(list.begin(), list.end(), failed) != list.end();
    if (!askedBefore) list.push_back(failed);
  }
  // The default font is asked about once as well; cancelled, it has no successor and the text is
  // dropped.
  const bool fallbackFailed = failed == fallback;
  if (!askedBefore) {
    const std::string why = failure == GlyphUnavailable ? "TrueTypeの日本語を選んでください。"
                                                        : "フォントが大きすぎます。";
    if (unattended_) {
      journal_.Write(source + ": the font of " +
                     (role == FontRole::kStandard ? "Font32" : "Font16") + " (lfHeight " +
                     std::to_string(failed.lfHeight) + ") cannot draw it: " +
                     (failure == GlyphUnavailable ? "a character has no glyph"
                                                  : "a glyph is too large for its cell") +
                     (fallbackFailed ? "; the text is left out" : "; the default font stands in"));
    } else {
      // Shown for the box and the font dialog only: the layout goes on under a hidden pointer.
      window_.ShowPointer(true);
      window_.ShowMessage(why, "電光掲示板", MessageIcon::kWarning, MessageButtons::kOk);
      FontDescription chosen = failed;
      const bool confirmed = dialogs_.RunFontDialog(chosen);
      window_.ShowPointer(false);
      // The choice is saved untried; Layout tries it on its next pass and comes back here if it
      // fails too.
      if (confirmed) {
        fonts_.Replace(role, chosen);
        fonts_.Save(role);
        return true;
      }
    }
  }
  // Reached after a cancelled dialog, for a font that failed before, and on an unattended board.
  if (fallbackFailed) return false;
  fonts_.Replace(role, fallback);
  return true;
}

void TextStage::LayoutClock(const std::string& text) {
  std::shared_ptr<FontObject> font = fonts_.Font(FontRole::kClock);
  // A glyph error released it; nobody is asked for the clock's font, so it is made again.
  if (!font) {
    fonts_.Replace(FontRole::kClock, fonts_.Description(FontRole::kClock));
    font = fonts_.Font(FontRole::kClock);
  }
  GlyphResult result = GlyphDone;
  // The byte count serves as the cell count, which holds for single-byte characters: "12:34" is 5
  // cells. Counted in standard words, because the finished picture is 32 dots high.
  columns_.Edit([&](ColumnSpans spans) { result = LayoutClockPicture(text, font.get(), spans); },
                LayoutWords(true, static_cast<uint32_t>(text.size())));
  columns_.SetTextCells(static_cast<uint32_t>(text.size()));
  if (result != GlyphDone) fonts_.Release(FontRole::kClock, font);
}

void TextStage::KeepHeadline() {
  columns_.Edit(
      [](ColumnSpans spans) {
        // Skips the unlit panel width that the layout puts before the first cell.
        std::copy_n(spans.text.begin() + kPanelColumns, kPanelColumns, spans.split.begin());
      },
      0);  // writes the split buffer only
}

void TextStage::Blank32(uint16_t start) {
  columns_.Edit([start](ColumnSpans spans) { BlankSpan32(spans.text, start); }, 0);
}

}  // namespace ledboard
