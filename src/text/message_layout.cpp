/*
 * Lays the text buffer out as dots in the column words, one cell per byte, with wider steps for
 * line feeds and tabs. The standard layout uses 32-dot glyphs and the split layout 16-dot ones;
 * both run through the same loop, which asks for another font and starts over when a glyph cannot
 * be made. Afterwards textLength counts cells instead of bytes, and blank spans stand before and
 * after the text. The clock has a simpler pass of its own.
 */
#include <algorithm>

#include "app/display_dialog.h"

namespace ledboard {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kTab = 0x09;

// A Shift-JIS pair that converts to a JIS X 0208 code.
bool IsDoubleByte(uint8_t lead, uint8_t trail) {
  bool leadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
  bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
  return leadOk && trailOk;
}

// Cells that a line feed and a tab take up in one layout.
struct LayoutRules {
  uint32_t lineFeedCells;
  uint32_t tabCells;
};

constexpr LayoutRules kStandardRules{3, 2};
constexpr LayoutRules kSplitRules{5, 3};

}  // namespace

void DisplayDialog::BlankSpan32(uint16_t start) {
  std::lock_guard lock(state_.panelMutex);
  // start counts steps of 8 words; the 96 words blanked are 48 columns of two words each.
  uint32_t first = 8u * start;
  uint32_t end = std::min<uint32_t>(first + 96, kTextAreaWords);
  if (first < end) std::fill(state_.columns.begin() + first, state_.columns.begin() + end, 0);
}

void DisplayDialog::BlankSpan16(uint16_t start) {
  std::lock_guard lock(state_.panelMutex);
  uint32_t first = 8u * start;
  uint32_t end = std::min<uint32_t>(first + 48, kTextAreaWords);
  if (first < end) std::fill(state_.columns.begin() + first, state_.columns.begin() + end, 0);
}

void DisplayDialog::LayoutStandardText() { LayoutText(Layout::kStandard); }

void DisplayDialog::LayoutSplitText() { LayoutText(Layout::kSplit); }

// Walks exactly the text's bytes: every byte takes its cells (a line feed 3 or 5, a tab 2 or 3,
// a carriage return 1) and textLength ends as the number of cells laid out.
void DisplayDialog::LayoutText(Layout layout) {
  const bool standard = layout == Layout::kStandard;
  const LayoutRules rules = standard ? kStandardRules : kSplitRules;
  const uint32_t length = std::min<uint32_t>(state_.textLength, kTextBufferSize);
  const uint8_t* text = state_.textBuffer;
  auto single = [&](uint16_t code, uint32_t cell) {
    return standard ? RasterizeChar32(code, static_cast<uint16_t>(cell))
                    : RasterizeChar16(code, static_cast<uint16_t>(cell));
  };
  auto wide = [&](uint16_t code, uint32_t cell) {
    return standard ? RasterizeWideChar32(code, static_cast<uint16_t>(cell))
                    : RasterizeWideChar16(code, static_cast<uint16_t>(cell));
  };
  for (;;) {
    // Only the 32-dot layout needs this, as its blanks draw nothing; a 16-dot blank clears its own
    // cell when it is packed.
    if (standard) {
      std::lock_guard lock(state_.panelMutex);
      std::fill(state_.columns.begin(), state_.columns.begin() + kTextAreaWords, 0);
    }
    uint32_t extraCells = 0;  // cells beyond one per byte so far
    GlyphResult failure = GlyphDone;
    for (uint32_t n = 0; n < length && failure == GlyphDone;) {
      // In the standard layout "A", line feed, "B" puts A in cell 0, blanks in 1 to 3 and B in
      // cell 2 + 2 = 4, five cells in all.
      const uint32_t cell = n + extraCells;
      const uint8_t byte = text[n];
      // A lead byte at the very end has no partner and is drawn as a single character.
      if (n + 1 < length && IsDoubleByte(byte, text[n + 1])) {
        failure = wide(static_cast<uint16_t>(byte << 8 | text[n + 1]), cell);
        // Two bytes fill two cells, so extraCells stays as it is.
        n += 2;
        continue;
      }
      if (byte == kCarriageReturn) {
        single(0x20, cell);
      } else if (byte == kLineFeed) {
        for (uint32_t i = 0; i < rules.lineFeedCells; ++i) single(0x20, cell + i);
        extraCells += rules.lineFeedCells - 1;
      } else if (byte == kTab) {
        for (uint32_t i = 0; i < rules.tabCells; ++i) single(0x20, cell + i);
        extraCells += rules.tabCells - 1;
      } else {
        failure = single(byte, cell);
      }
      ++n;
    }
    if (failure == GlyphDone) {
      const uint32_t cells = length + extraCells;
      // Written only on success, so a retry with another font still starts from the byte count.
      state_.textLength = cells;
      if (standard) {
        BlankSpan32(0);
        // The span begins right behind the text: for ten cells 8 * (40 + 12) = 416 words, the
        // point where scrolling ends. The split layout gets 8 * (10 + 6) = 128.
        BlankSpan32(static_cast<uint16_t>(4 * cells + 12));
      } else {
        BlankSpan16(0);
        BlankSpan16(static_cast<uint16_t>(cells + 6));
      }
      return;
    }
    WindowServices& window = platform_.window;
    window.ShowCursor(true);
    window.MessageBox(failure == GlyphUnavailable ? "TrueTypeの日本語を選んでください。"
                                                  : "フォントが大きすぎます。",
                      "電光掲示板", MessageIcon::kWarning, MessageButtons::kOk);
    if (standard) {
      ReselectFont32();
    } else {
      ReselectFont16();
    }
  }
}

void DisplayDialog::LayoutClockText() {
  const uint32_t length = std::min<uint32_t>(state_.textLength, kTextBufferSize);
  for (uint32_t i = 0; i < length; ++i) {
    // The result is ignored: a glyph that fails leaves its cell unchanged and opens no message
    // box.
    RasterizeClockChar(state_.textBuffer[i], static_cast<uint16_t>(i));
  }
  BlankSpan16(0);
  BlankSpan16(static_cast<uint16_t>(length + 6));
}

void DisplayDialog::WidenClockRow() {
  // Takes panelMutex itself, so it has to come before the lock below.
  BlankSpan32(0);
  std::lock_guard lock(state_.panelMutex);
  std::vector<ColumnWord>& c = state_.columns;
  for (int i = 0; i < kPanelColumns; ++i) {
    ColumnWord w = c[kSplitBufferStart + i];
    // Moves the 16 rows to the middle of the 32: the upper eight become rows 8 to 15, at the low
    // end of the first word, and the lower eight rows 16 to 23, at the high end of the second.
    c[8 + 2 * i] = static_cast<ColumnWord>(w >> 8);
    c[9 + 2 * i] = static_cast<ColumnWord>(w << 8);
  }
}

}  // namespace ledboard
