#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "panel/column_buffer.h"
#include "platform/glyph_source.h"
#include "text/glyph_result.h"

namespace ledboard {

class GlyphCache;

// The standard layout: one 32-dot line, 16 columns (32 words) a half-width cell. The split
// layout: one 16-dot row, 8 columns (8 words) a cell.
enum class LayoutKind { kStandard, kSplit };

struct LayoutResult {
  GlyphResult failure = GlyphDone;
  uint32_t cells = 0;  // the half-width cells laid out, when there was no failure
};

// Lays Shift-JIS text out into the text area, one panel width of unlit columns before and after
// its cells. Every byte takes its cells: a valid double-byte pair two, a line feed 3 (standard)
// or 5 (split), a tab 2 or 3, a carriage return and any other byte one. The standard layout
// clears the whole text area first. The first glyph the font cannot draw stops the layout with
// its result; the caller releases the font.
LayoutResult LayoutText(LayoutKind kind, std::string_view text, FontObject* font,
                        std::span<ColumnWord> area);
// The same with the glyphs a cache keeps of its font.
LayoutResult LayoutText(LayoutKind kind, std::string_view text, GlyphCache& glyphs,
                        std::span<ColumnWord> area);
// The cells a text takes in a layout (the words they need: LayoutWords).
uint32_t LayoutCells(LayoutKind kind, std::string_view text);

// Clears 96 (32-dot) or 48 (16-dot) words from word 8 * start on.
void BlankSpan32(std::span<ColumnWord> area, uint16_t start);
void BlankSpan16(std::span<ColumnWord> area, uint16_t start);

// The clock picture of a short text ("12:34") in the clock font: laid out as a 16-dot row,
// moved into the split buffer and widened from there into the 32-dot words 8 to 103, each
// 16-dot column word split into an upper and a lower word. Returns the first glyph failure.
GlyphResult LayoutClockPicture(std::string_view text, FontObject* font, ColumnSpans spans);

}  // namespace ledboard
