#include "text/text_stage.h"

#include <algorithm>

namespace ledboard {

void TextStage::Layout(LayoutKind kind, const std::string& text) {
  const FontRole role = kind == LayoutKind::kStandard ? FontRole::kStandard : FontRole::kSplit;
  for (;;) {
    const std::shared_ptr<FontObject> font = fonts_.Font(role);
    LayoutResult result;
    columns_.Edit(
        [&](ColumnSpans spans) { result = LayoutText(kind, text, font.get(), spans.text); });
    if (result.failure == GlyphDone) {
      columns_.SetTextCells(result.cells);
      return;
    }
    // A font the settings replaced during the layout says nothing of the new one: lay out again.
    if (!fonts_.Release(role, font)) continue;
    window_.ShowPointer(true);
    window_.ShowMessage(result.failure == GlyphUnavailable ? "TrueTypeの日本語を選んでください。"
                                                           : "フォントが大きすぎます。",
                        "電光掲示板", MessageIcon::kWarning, MessageButtons::kOk);
    ReselectFont(role);
  }
}

void TextStage::ReselectFont(FontRole role) {
  FontDescription font = fonts_.Description(role);
  if (!dialogs_.RunFontDialog(font)) return;
  fonts_.Replace(role, font);
  fonts_.Save(role);
}

void TextStage::LayoutClock(const std::string& text) {
  std::shared_ptr<FontObject> font = fonts_.Font(FontRole::kClock);
  // A glyph error released it; nobody is asked for the clock's font, so it is made again.
  if (!font) {
    fonts_.Replace(FontRole::kClock, fonts_.Description(FontRole::kClock));
    font = fonts_.Font(FontRole::kClock);
  }
  GlyphResult result = GlyphDone;
  columns_.Edit([&](ColumnSpans spans) { result = LayoutClockPicture(text, font.get(), spans); });
  columns_.SetTextCells(static_cast<uint32_t>(text.size()));
  if (result != GlyphDone) fonts_.Release(FontRole::kClock, font);
}

void TextStage::KeepHeadline() {
  columns_.Edit([](ColumnSpans spans) {
    std::copy_n(spans.text.begin() + kPanelColumns, kPanelColumns, spans.split.begin());
  });
}

void TextStage::Blank32(uint16_t start) {
  columns_.Edit([start](ColumnSpans spans) { BlankSpan32(spans.text, start); });
}

}  // namespace ledboard
