#include <gtest/gtest.h>

#include <set>

#include "app/settings_keys.h"
#include "fakes/fake_platform.h"

namespace ledboard::testing {
namespace {

struct LayoutCase {
  const char* name;
  std::string text;
  bool split;
  uint32_t cells;            // textLength afterwards
  std::set<uint32_t> drawn;  // cells with lit dots
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override { board.Make(); }
  void Lay(const std::string& text, bool split) {
    PanelState& s = board.State();
    std::copy(text.begin(), text.end(), s.textBuffer);
    s.textLength = static_cast<uint32_t>(text.size());
    split ? board.dialog->LayoutSplitText() : board.dialog->LayoutStandardText();
  }
  std::set<uint32_t> DrawnCells(bool split) {
    std::set<uint32_t> cells;
    const std::vector<ColumnWord>& c = board.State().columns;
    const uint32_t first = split ? 48 : 96;
    const uint32_t perCell = split ? 8 : 32;
    for (uint32_t w = first; w < first + 200 * perCell; ++w) {
      if (c[w] != 0) cells.insert((w - first) / perCell);
    }
    return cells;
  }
  FakeBoard board;
};

TEST_P(LayoutTest, CellsAndLength) {
  const LayoutCase& c = GetParam();
  // Stale bytes after the text must never be read.
  std::fill(std::begin(board.State().textBuffer), std::end(board.State().textBuffer), 'Z');
  Lay(c.text, c.split);
  EXPECT_EQ(board.State().textLength, c.cells);
  EXPECT_EQ(DrawnCells(c.split), c.drawn);
  const std::vector<ColumnWord>& w = board.State().columns;
  const uint32_t leadIn = c.split ? 48 : 96;
  for (uint32_t i = 0; i < leadIn; ++i) ASSERT_EQ(w[i], 0) << "lead-in word " << i;
  EXPECT_TRUE(board.window.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LayoutTest,
    ::testing::Values(
        LayoutCase{"AB", "AB", false, 2, {0, 1}}, LayoutCase{"Hiragana", "\x82\xA0", false, 2, {0}},
        LayoutCase{"CrLf", "A\r\nB", false, 6, {0, 5}}, LayoutCase{"Tab", "A\tB", false, 4, {0, 3}},
        LayoutCase{"UnixLineEnds", "A\nB\nC", false, 9, {0, 4, 8}},
        LayoutCase{"LoneCr", "A\rB", false, 3, {0, 2}}, LayoutCase{"Empty", "", false, 0, {}},
        LayoutCase{"LeadByteLast", "A\x82", false, 2, {0, 1}},
        LayoutCase{"UserDefinedLead", "\xF0\x40", false, 2, {0, 1}},
        LayoutCase{"SplitAB", "AB", true, 2, {0, 1}},
        LayoutCase{"SplitHiragana", "\x82\xA0", true, 2, {0}},
        LayoutCase{"SplitCrLf", "A\r\nB", true, 8, {0, 7}},
        LayoutCase{"SplitTab", "A\tB", true, 5, {0, 4}},
        LayoutCase{"SplitUnixLineEnds", "A\nB\nC", true, 13, {0, 6, 12}},
        LayoutCase{"SplitEmpty", "", true, 0, {}},
        LayoutCase{"SplitLeadByteLast", "A\x82", true, 2, {0, 1}},
        LayoutCase{"SplitUserDefinedLead", "\xF0\x40", true, 2, {0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LayoutTest, TheStandardRunOutIsBlankAndEverythingPastItCleared) {
  PanelState& s = board.State();
  std::fill(s.columns.begin(), s.columns.begin() + 1000, 0xFFFF);
  Lay("AB", false);
  for (uint32_t w = 96 + 64; w < 1000; ++w) ASSERT_EQ(s.columns[w], 0) << w;
}

TEST_F(LayoutTest, TheSplitLayoutLeavesWordsPastItsRunOut) {
  PanelState& s = board.State();
  s.columns[48 + 16 + 48] = 0x1111;  // just past the run-out of a 2-cell row
  s.columns[48 + 16 + 47] = 0x2222;  // inside it
  s.columns[kSplitBufferStart] = 0x3333;
  Lay("AB", true);
  EXPECT_EQ(s.columns[48 + 16 + 48], 0x1111);
  EXPECT_EQ(s.columns[48 + 16 + 47], 0);
  EXPECT_EQ(s.columns[kSplitBufferStart], 0x3333);
}

TEST_F(LayoutTest, AGlyphTooLargeWarnsReselectsAndLaysOutAfresh) {
  board.glyphs.SetGlyph('B', BoxGlyph(33, 10));
  board.dialogs.fontDialog = [&](LogFont& f) {
    f.lfHeight = -24;
    board.glyphs.SetGlyph('B', BoxGlyph(4, 4, 1, 10));
    return true;
  };
  Lay("AB", false);
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "フォントが大きすぎます。");
  EXPECT_EQ(boxes[0].caption, "電光掲示板");
  EXPECT_EQ(boxes[0].icon, MessageIcon::kWarning);
  EXPECT_EQ(board.window.cursor, 1);
  EXPECT_EQ(board.dialogs.fontDialogs, 1);
  EXPECT_EQ(board.State().logFont32.lfHeight, -24);
  std::vector<std::string> writes = board.store.Writes();
  ASSERT_EQ(writes.size(), 14u);
  EXPECT_EQ(writes.front(), "Font32/lfHeight");
  EXPECT_EQ(writes.back(), "Font32/lfFaceName");
  EXPECT_EQ(board.State().textLength, 2u);
  EXPECT_EQ(DrawnCells(false), (std::set<uint32_t>{0, 1}));
}

TEST_F(LayoutTest, ACancelledReselectPromptsAgainUntilAFontIsConfirmed) {
  FakeGlyph none;
  none.unavailable = true;
  board.glyphs.SetGlyph('A', none);
  board.dialogs.fontDialog = [&](LogFont&) {
    if (board.dialogs.fontDialogs == 1) return false;
    board.glyphs.SetGlyph('A', BoxGlyph(4, 4, 1, 10));
    return true;
  };
  Lay("A", true);
  std::vector<ShownBox> boxes = board.window.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "TrueTypeの日本語を選んでください。");
  EXPECT_EQ(boxes[1].text, "TrueTypeの日本語を選んでください。");
  EXPECT_EQ(board.dialogs.fontDialogs, 2);
  std::vector<std::string> writes = board.store.Writes();
  ASSERT_EQ(writes.size(), 14u);
  EXPECT_EQ(writes.front(), "Font16/lfHeight");
  EXPECT_EQ(DrawnCells(true), (std::set<uint32_t>{0}));
}

TEST_F(LayoutTest, TheClockRowIsWidenedIntoTheMiddleRows) {
  PanelState& s = board.State();
  s.columns[kSplitBufferStart] = 0xABCD;
  board.dialog->WidenClockRow();
  EXPECT_EQ(s.columns[8], 0x00AB);
  EXPECT_EQ(s.columns[9], 0xCD00);
  EXPECT_EQ(s.columns[0], 0);
}

}  // namespace
}  // namespace ledboard::testing
