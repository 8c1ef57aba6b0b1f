/*
 * Lays a Shift-JIS message out as columns of dots, walking its bytes and drawing each character
 * through the glyph cache at a running cell number. The text starts after a blank lead-in, and a
 * blank stretch follows its last cell. The clock picture is drawn as a 16-dot line first and then
 * spread into the 32-dot form.
 */
#include "text/message_layout.h"

#include <algorithm>
#include <cstring>

#include "text/glyph_cache.h"
#include "text/glyph_rasterizer.h"

namespace ledboard {
namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kTab = 0x09;

// A Shift-JIS pair that converts to a JIS X 0208 code.
bool IsDoubleByte(uint8_t lead, uint8_t trail) {
  // 0x82 0xA0 is a pair. Leads from 0xF0 up are not accepted, so such bytes are drawn singly.
  bool leadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
  bool trailOk = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
  return leadOk && trailOk;
}

struct LayoutRules {
  uint32_t lineFeedCells;
  uint32_t tabCells;
};

constexpr LayoutRules kStandardRules{3, 2};
constexpr LayoutRules kSplitRules{5, 3};

// The start counts in units of 8 words: 52 means word 416. The end is clipped to the area, and a
// start beyond it blanks nothing.
void Blank(std::span<ColumnWord> area, uint16_t start, uint32_t words) {
  const std::size_t first = 8u * start;
  const std::size_t end = std::min<std::size_t>(first + words, area.size());
  if (first < end) std::memset(area.data() + first, 0, sizeof(ColumnWord) * (end - first));
}

}  // namespace

void BlankSpan32(std::span<ColumnWord> area, uint16_t start) { Blank(area, start, 96); }

void BlankSpan16(std::span<ColumnWord> area, uint16_t start) { Blank(area, start, 48); }

// Must agree with the count LayoutText returns: "A", tab, "B" gives 1 + 2 + 1 = 4 cells in the
// standard layout.
uint32_t LayoutCells(LayoutKind kind, std::string_view text) {
  const LayoutRules rules = kind == LayoutKind::kStandard ? kStandardRules : kSplitRules;
  // A line feed or a tab is never part of a double-byte pair; every other byte takes one cell.
  uint32_t cells = 0;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    cells += byte == kLineFeed ? rules.lineFeedCells : byte == kTab ? rules.tabCells : 1;
  }
  return cells;
}

LayoutResult LayoutText(LayoutKind kind, std::string_view text, FontObject* font,
                        std::span<ColumnWord> area) {
  // This cache lasts for one call; pass one in to reuse glyphs between layouts.
  GlyphCache glyphs(font);
  return LayoutText(kind, text, glyphs, area);
}

LayoutResult LayoutText(LayoutKind kind, std::string_view text, GlyphCache& glyphs,
                        std::span<ColumnWord> area) {
  const bool standard = kind == LayoutKind::kStandard;
  const LayoutRules rules = standard ? kStandardRules : kSplitRules;
  const CharacterKind single = standard ? CharacterKind::kChar32 : CharacterKind::kChar16;
  const CharacterKind wide = standard ? CharacterKind::kWideChar32 : CharacterKind::kWideChar16;
  auto draw = [&](CharacterKind k, uint16_t code, uint32_t cell) {
    return glyphs.Draw(k, code, static_cast<uint16_t>(cell), area);
  };
  // One memset for the whole area: the fastest way to it, instrumented or not.
  if (standard) std::memset(area.data(), 0, area.size_bytes());
  const uint32_t length = static_cast<uint32_t>(text.size());
  uint32_t extraCells = 0;  // cells beyond one per byte so far
  for (uint32_t n = 0; n < length;) {
    // A pair takes two bytes and two cells, so only line feeds and tabs add extra. In the split
    // layout "A", line feed, "B" puts A at cell 0, the feed at 1 to 5 and B at 2 + 4 = 6.
    const uint32_t cell = n + extraCells;
    const auto byte = static_cast<uint8_t>(text[n]);
    GlyphResult result = GlyphDone;
    // A lead byte at the very end has no trail and is drawn as a single character.
    if (n + 1 < length && IsDoubleByte(byte, static_cast<uint8_t>(text[n + 1]))) {
      result =
          draw(wide, static_cast<uint16_t>(byte << 8 | static_cast<uint8_t>(text[n + 1])), cell);
      n += 2;
    } else {
      if (byte == kCarriageReturn) {
        // In the split layout this clears the cell; in the standard one it draws nothing and
        // relies on the area cleared above. The result is not looked at, so a failing blank does
        // not end the layout.
        draw(single, 0x20, cell);
      } else if (byte == kLineFeed) {
        for (uint32_t i = 0; i < rules.lineFeedCells; ++i) draw(single, 0x20, cell + i);
        extraCells += rules.lineFeedCells - 1;
      } else if (byte == kTab) {
        for (uint32_t i = 0; i < rules.tabCells; ++i) draw(single, 0x20, cell + i);
        extraCells += rules.tabCells - 1;
      } else {
        result = draw(single, byte, cell);
      }
      ++n;
    }
    // Glyphs already drawn stay in the area, and the blank stretches below are not applied.
    if (result != GlyphDone) return LayoutResult{result, 0};
  }
  const uint32_t cells = length + extraCells;
  // Blanked last, because a glyph's originX can push dots outside its own cells. For 10 cells the
  // standard end is 4 * 10 + 12 = 52, word 416, and the split end is 16, word 128.
  if (standard) {
    BlankSpan32(area, 0);
    BlankSpan32(area, static_cast<uint16_t>(4 * cells + 12));
  } else {
    BlankSpan16(area, 0);
    BlankSpan16(area, static_cast<uint16_t>(cells + 6));
  }
  return LayoutResult{GlyphDone, cells};
}

// A failure stops the drawing, but the picture is still built from the characters placed so far.
GlyphResult LayoutClockPicture(std::string_view text, FontObject* font, ColumnSpans spans) {
  GlyphResult failure = GlyphDone;
  // The first failure releases the font: the characters after it are not drawn.
  for (uint32_t i = 0; i < text.size() && failure == GlyphDone; ++i) {
    failure =
        RasterizeChar16(font, static_cast<uint8_t>(text[i]), static_cast<uint16_t>(i), spans.text);
  }
  BlankSpan16(spans.text, 0);
  BlankSpan16(spans.text, static_cast<uint16_t>(text.size() + 6));
  // The copy has to come before the text area is overwritten, since the loop below reads the
  // 16-dot line back from the split span.
  std::copy_n(spans.text.begin() + kPanelColumns, kPanelColumns, spans.split.begin());
  BlankSpan32(spans.text, 0);
  for (int i = 0; i < kPanelColumns; ++i) {
    const ColumnWord w = spans.split[i];
    // Moves the 16 rows down by 8, to rows 8 to 23 of the 32: 0x8001 becomes 0x0080 and 0x0100.
    // Starting at word 8 shifts the picture 4 columns to the right.
    spans.text[8 + 2 * i] = static_cast<ColumnWord>(w >> 8);
    spans.text[9 + 2 * i] = static_cast<ColumnWord>(w << 8);
  }
  return failure;
}

}  // namespace ledboard
