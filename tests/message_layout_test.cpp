#include <gtest/gtest.h>

#include <set>

#include "fakes/fake_platform.h"
#include "text/message_layout.h"
#include "text/text_stage.h"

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

// The layouts as the board runs them: into the column buffer, in the board's fonts, with the
// font re-prompt on a glyph error.
class LayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void Lay(const std::string& text, bool split) {
    stage.Layout(split ? LayoutKind::kSplit : LayoutKind::kStandard, text, "comment1.txt");
  }
  std::set<uint32_t> DrawnCells(bool split) {
    std::set<uint32_t> cells;
    const uint32_t first = split ? 48 : 96;
    const uint32_t perCell = split ? 8 : 32;
    for (uint32_t w = first; w < first + 200 * perCell; ++w) {
      if (WordAt(columns, w) != 0) cells.insert((w - first) / perCell);
    }
    return cells;
  }
  FakeWindow window;
  FakeGlyphSource glyphs;
  MemoryStore store;
  FakeDialogs dialogs;
  IconvCp932Codec codec;
  ColumnBuffer columns;
  BoardFonts fonts{glyphs, store, codec};
  FakeJournal journal;
  TextStage stage{columns, fonts, window, dialogs, journal, false};
};

TEST_P(LayoutTest, CellsAndLength) {
  const LayoutCase& c = GetParam();
  Lay(c.text, c.split);
  EXPECT_EQ(columns.TextCells(), c.cells);
  EXPECT_EQ(DrawnCells(c.split), c.drawn);
  const uint32_t leadIn = c.split ? 48 : 96;
  for (uint32_t i = 0; i < leadIn; ++i) ASSERT_EQ(WordAt(columns, i), 0) << "lead-in word " << i;
  EXPECT_TRUE(window.Boxes().empty());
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
  for (uint32_t w = 0; w < 1000; ++w) PutWord(columns, w, 0xFFFF);
  Lay("AB", false);
  for (uint32_t w = 96 + 64; w < 1000; ++w) ASSERT_EQ(WordAt(columns, w), 0) << w;
}

// The buffer remembers how far layouts lit words: a short standard layout after a long one, or
// after a long split one, clears all that the long one left. A message of the longest text
// fits the buffer to its last cell.
TEST_F(LayoutTest, AShortLayoutAfterALongOneLeavesNothingOfIt) {
  glyphs.SetDefaultGlyph(BoxGlyph(4, 4, 1, 10));
  // Line feeds take three cells a byte: the most words a text can take, all in the buffer.
  Lay(std::string(kMaxTextBytes, '\n'), false);
  EXPECT_EQ(columns.TextCells(), 3 * kMaxTextBytes);
  EXPECT_EQ(LayoutWords(true, 3 * kMaxTextBytes), kTextAreaWords);
  Lay(std::string(kMaxTextBytes, 'A'), false);
  const uint32_t lastCell = 96 + 32 * (kMaxTextBytes - 1);
  bool lit = false;
  for (uint32_t w = lastCell; w < lastCell + 32; ++w) lit = lit || WordAt(columns, w) != 0;
  EXPECT_TRUE(lit) << "the last cell of the longest text is not in the buffer";
  Lay(std::string(kMaxTextBytes, 'A'), true);
  Lay("AB", false);
  for (uint32_t w = LayoutWords(true, 2); w < kTextAreaWords; ++w) {
    ASSERT_EQ(WordAt(columns, w), 0) << w;
  }
}

// A message comes round again and again: its glyphs are asked of the font once, each in the
// shape its layout places it. A font the settings replace brings glyphs of its own.
TEST_F(LayoutTest, EachGlyphIsAskedOfItsFontOnceAndAReplacedFontAfresh) {
  glyphs.SetGlyph('A', BoxGlyph(4, 4, 1, 10));
  glyphs.SetGlyph('B', BoxGlyph(6, 8, 0, 12));
  const int before = glyphs.glyphCalls;
  Lay("ABBA", false);
  EXPECT_EQ(glyphs.glyphCalls - before, 2);
  std::vector<ColumnWord> first;
  for (uint32_t w = 0; w < LayoutWords(true, 4); ++w) first.push_back(WordAt(columns, w));
  Lay("ABBA", false);
  EXPECT_EQ(glyphs.glyphCalls - before, 2);
  Lay("AB", true);  // the split font
  EXPECT_EQ(glyphs.glyphCalls - before, 4);
  FontDescription larger = fonts.Description(FontRole::kStandard);
  larger.lfHeight = -28;
  fonts.Replace(FontRole::kStandard, larger);
  glyphs.SetGlyph('A', BoxGlyph(2, 2, 0, 10));
  Lay("ABBA", false);
  EXPECT_EQ(glyphs.glyphCalls - before, 6);
  std::vector<ColumnWord> replaced;
  for (uint32_t w = 0; w < LayoutWords(true, 4); ++w) replaced.push_back(WordAt(columns, w));
  EXPECT_NE(replaced, first);
  // As the glyphs are drawn without a cache.
  std::vector<ColumnWord> direct(kTextAreaWords, 0);
  LayoutText(LayoutKind::kStandard, "ABBA", fonts.Font(FontRole::kStandard).get(), direct);
  direct.resize(replaced.size());
  EXPECT_EQ(replaced, direct);
}

TEST_F(LayoutTest, TheSplitLayoutLeavesWordsPastItsRunOut) {
  PutWord(columns, 48 + 16 + 48, 0x1111);  // just past the run-out of a 2-cell row
  PutWord(columns, 48 + 16 + 47, 0x2222);  // inside it
  PutWord(columns, kTextAreaWords, 0x3333);
  Lay("AB", true);
  EXPECT_EQ(WordAt(columns, 48 + 16 + 48), 0x1111);
  EXPECT_EQ(WordAt(columns, 48 + 16 + 47), 0);
  EXPECT_EQ(WordAt(columns, kTextAreaWords), 0x3333);
}

TEST_F(LayoutTest, AGlyphTooLargeWarnsReselectsAndLaysOutAfresh) {
  glyphs.SetGlyph('B', BoxGlyph(33, 10));
  int cursorInDialog = 0;
  dialogs.fontDialog = [&](FontDescription& f) {
    cursorInDialog = window.cursor;
    f.lfHeight = -24;
    glyphs.SetGlyph('B', BoxGlyph(4, 4, 1, 10));
    return true;
  };
  Lay("AB", false);
  std::vector<ShownBox> boxes = window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "フォントが大きすぎます。");
  EXPECT_EQ(boxes[0].caption, "電光掲示板");
  EXPECT_EQ(boxes[0].icon, MessageIcon::kWarning);
  EXPECT_EQ(cursorInDialog, 1);  // shown for the box and the font dialog
  EXPECT_EQ(window.cursor, 0);   // hidden again as the layout goes on
  EXPECT_EQ(dialogs.fontDialogs, 1);
  EXPECT_EQ(fonts.Description(FontRole::kStandard).lfHeight, -24);
  std::vector<std::string> writes = store.Writes();
  ASSERT_EQ(writes.size(), 14u);
  EXPECT_EQ(writes.front(), "Font32/lfHeight");
  EXPECT_EQ(writes.back(), "Font32/lfFaceName");
  EXPECT_EQ(columns.TextCells(), 2u);
  EXPECT_EQ(DrawnCells(false), (std::set<uint32_t>{0, 1}));
}

// Cancel in the font dialog puts the row's default font back for this run, without storing
// it; the font that failed is not asked about again.
TEST_F(LayoutTest, ACancelledReselectTakesTheDefaultFontAndAFailedFontAsksOnce) {
  glyphs.tooLarge = [](const FontDescription& f) { return f.lfHeight == -48; };
  FontDescription large = fonts.Description(FontRole::kStandard);
  large.lfHeight = -48;
  fonts.Replace(FontRole::kStandard, large);
  store.ClearWrites();
  Lay("A", false);
  ASSERT_EQ(window.Boxes().size(), 1u);
  EXPECT_EQ(window.Boxes()[0].text, "フォントが大きすぎます。");
  EXPECT_EQ(dialogs.fontDialogs, 1);
  EXPECT_EQ(fonts.Description(FontRole::kStandard), DefaultFontDescription(-32));
  EXPECT_TRUE(store.Writes().empty());
  EXPECT_EQ(DrawnCells(false), (std::set<uint32_t>{0}));
  // The same font again (the settings put it back): the default takes over without a word.
  fonts.Replace(FontRole::kStandard, large);
  Lay("A", false);
  EXPECT_EQ(window.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.fontDialogs, 1);
  EXPECT_EQ(DrawnCells(false), (std::set<uint32_t>{0}));
}

// When even the default font cannot draw the text, the layout ends: the text stays as far as
// it got, and the worker goes on.
TEST_F(LayoutTest, ALayoutEndsWhenTheDefaultFontFailsToo) {
  glyphs.tooLarge = [](const FontDescription&) { return true; };
  fonts.Replace(FontRole::kSplit, DefaultFontDescription(-16));
  Lay("AB", true);
  EXPECT_EQ(window.Boxes().size(), 1u);
  EXPECT_EQ(dialogs.fontDialogs, 1);
  Lay("AB", true);
  EXPECT_EQ(window.Boxes().size(), 1u);  // asked once in the run
}

TEST_F(LayoutTest, AnUnattendedBoardTakesTheDefaultFontAndSaysSoInTheJournal) {
  TextStage unattended{columns, fonts, window, dialogs, journal, true};
  glyphs.tooLarge = [](const FontDescription& f) { return f.lfHeight == -48; };
  FontDescription large = fonts.Description(FontRole::kStandard);
  large.lfHeight = -48;
  fonts.Replace(FontRole::kStandard, large);
  unattended.Layout(LayoutKind::kStandard, "A", "/srv/board: comment1.txt");
  EXPECT_TRUE(window.Boxes().empty());
  EXPECT_EQ(dialogs.fontDialogs, 0);
  EXPECT_EQ(journal.Lines(), (std::vector<std::string>{
                                 "/srv/board: comment1.txt: the font of Font32 (lfHeight -48) "
                                 "cannot draw it: a glyph is too large for its cell; the default "
                                 "font stands in"}));
  EXPECT_EQ(DrawnCells(false), (std::set<uint32_t>{0}));
}

// The settings may put a new font in place while a worker's layout fails with the old one: the
// failure releases only the font it failed with, and the text is laid out in the new one
// without a word to the user.
TEST_F(LayoutTest, AFontReplacedWhileALayoutFailsWithTheOldOneLaysItOut) {
  FakeGlyph none;
  none.unavailable = true;
  glyphs.SetGlyph('A', none);
  FontDescription replacement = fonts.Description(FontRole::kStandard);
  replacement.lfHeight = -30;
  bool replaced = false;
  glyphs.onGlyph = [&](uint32_t) {
    if (replaced) return;
    replaced = true;
    glyphs.SetGlyph('A', BoxGlyph(4, 4, 1, 10));
    fonts.Replace(FontRole::kStandard, replacement);
  };
  // Should a box come, the third font dialog ends the prompts.
  dialogs.fontDialog = [&](FontDescription& f) {
    f = replacement;
    return dialogs.fontDialogs >= 3;
  };
  Lay("A", false);
  EXPECT_TRUE(window.Boxes().empty());
  EXPECT_EQ(dialogs.fontDialogs, 0);
  EXPECT_NE(fonts.Font(FontRole::kStandard), nullptr);
  EXPECT_EQ(DrawnCells(false), (std::set<uint32_t>{0}));
}

TEST_F(LayoutTest, TheClockRowIsWidenedIntoTheMiddleRows) {
  glyphs.SetGlyph('1', BoxGlyph(8, 16, 0, 14));  // every dot of the cell: word 0xFFFF
  PutWord(columns, 0, 0x7777);
  stage.LayoutClock("1");
  EXPECT_EQ(WordAt(columns, kTextAreaWords), 0xFFFF);  // the 16-dot row, staged
  EXPECT_EQ(WordAt(columns, 8), 0x00FF);
  EXPECT_EQ(WordAt(columns, 9), 0xFF00);
  EXPECT_EQ(WordAt(columns, 8 + 2 * 8), 0);
  EXPECT_EQ(WordAt(columns, 0), 0);
}

// A glyph error of the clock's font blanks one picture, not every one after it.
TEST_F(LayoutTest, TheClockFontIsMadeAgainAfterAGlyphError) {
  FakeGlyph none;
  none.unavailable = true;
  glyphs.SetGlyph('1', none);
  stage.LayoutClock("1");
  EXPECT_EQ(fonts.Font(FontRole::kClock), nullptr);  // released
  glyphs.SetGlyph('1', BoxGlyph(8, 16, 0, 14));
  stage.LayoutClock("1");
  EXPECT_EQ(WordAt(columns, kTextAreaWords), 0xFFFF);
  EXPECT_NE(fonts.Font(FontRole::kClock), nullptr);
  EXPECT_TRUE(window.Boxes().empty());
}

TEST(MessageLayoutTest, AFailureStopsAtItsCharacterAndReportsIt) {
  FakeGlyphSource glyphs;
  FakeGlyph none;
  none.unavailable = true;
  glyphs.SetGlyph('B', none);
  auto font = glyphs.CreateFont(DefaultFontDescription(-16));
  std::vector<ColumnWord> area(kTextAreaWords, 0);
  LayoutResult r = LayoutText(LayoutKind::kSplit, "ABC", font.get(), area);
  EXPECT_EQ(r.failure, GlyphUnavailable);
  EXPECT_EQ(glyphs.glyphCalls, 2);  // C is never asked for
  r = LayoutText(LayoutKind::kSplit, "A", nullptr, area);
  EXPECT_EQ(r.failure, GlyphUnavailable);  // a released font
}

}  // namespace
}  // namespace ledboard::testing
