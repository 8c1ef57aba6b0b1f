// Layouts of the largest texts on the real fonts, first (nothing rendered yet) and repeated,
// beside FreeType alone rendering the same glyphs.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "ratio_reporter.h"
#include "text/text_stage.h"

namespace {

using ledboard::testing::FakeBoard;

// 1023 different kanji and one ASCII letter: 2047 bytes.
std::string KanjiText() {
  std::string text;
  for (unsigned lead = 0x89; text.size() < 2046; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC && text.size() < 2046; ++trail) {
      if (trail == 0x7F) continue;
      text += static_cast<char>(lead);
      text += static_cast<char>(trail);
    }
  }
  return text + "A";
}

std::string AsciiText() {
  std::string text;
  for (int i = 0; i < 2047; ++i) text += static_cast<char>(0x21 + i % 94);
  return text;
}

struct LayoutFixture {
  void Lay(const std::string& text, bool split) {
    stage.Layout(split ? ledboard::LayoutKind::kSplit : ledboard::LayoutKind::kStandard, text);
  }
  void FreshFonts() {
    for (auto role : {ledboard::FontRole::kSplit, ledboard::FontRole::kStandard}) {
      fonts.Replace(role, fonts.Description(role));
    }
  }
  ledboard::FreetypeGlyphSource glyphs;
  FakeBoard board;
  ledboard::BoardFonts fonts{glyphs, board.store, board.codec};
  ledboard::ColumnBuffer columns;
  ledboard::TextStage stage{columns, fonts, board.window, board.dialogs};
};

LayoutFixture& Fixture() {
  static LayoutFixture fixture;
  return fixture;
}

const std::string& TextOf(int which) {
  static const std::string kanji = KanjiText();
  static const std::string ascii = AsciiText();
  return which == 0 ? kanji : ascii;
}

void BM_FirstLayout(benchmark::State& state) {
  LayoutFixture& f = Fixture();
  const std::string& text = TextOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    f.FreshFonts();
    state.ResumeTiming();
    f.Lay(text, state.range(1) != 0);
  }
}

void BM_RepeatedLayout(benchmark::State& state) {
  LayoutFixture& f = Fixture();
  const std::string& text = TextOf(static_cast<int>(state.range(0)));
  f.Lay(text, state.range(1) != 0);
  for (auto _ : state) f.Lay(text, state.range(1) != 0);
}

// FreeType alone: load and render every glyph of the text once, at the standard line's size.
void BM_FreetypeOnly(benchmark::State& state) {
  const std::string& text = TextOf(static_cast<int>(state.range(0)));
  const int pixels = state.range(1) != 0 ? 16 : 32;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja:spacing=mono"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FT_Library library;
  FT_Init_FreeType(&library);
  std::vector<char32_t> codes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (ledboard::IsCp932LeadByte(b) && i + 1 < text.size()) {
      codes.push_back(
          ledboard::Cp932CodeToUnicode(b * 256u + static_cast<unsigned char>(text[++i])));
    } else {
      codes.push_back(b);
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    FT_Face face;
    FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, pixels);
    state.ResumeTiming();
    for (char32_t c : codes) {
      FT_Load_Char(face, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO);
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
    }
    state.PauseTiming();
    FT_Done_Face(face);
    state.ResumeTiming();
  }
  FT_Done_FreeType(library);
  FcPatternDestroy(match);
  FcPatternDestroy(pattern);
}

// Arguments: text (0 kanji, 1 ASCII), layout (0 standard, 1 split).
void Args(benchmark::internal::Benchmark* b) {
  b->ArgNames({"ascii", "split"})->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FirstLayout)->Apply(Args);
BENCHMARK(BM_RepeatedLayout)->Apply(Args);
BENCHMARK(BM_FreetypeOnly)->Apply(Args);

}  // namespace

int main(int argc, char** argv) {
  ledboard::bench::RatioReporter reporter;
  if (!ledboard::bench::RunAll(argc, argv, reporter)) return 1;
  for (const char* args :
       {"ascii:0/split:0", "ascii:0/split:1", "ascii:1/split:0", "ascii:1/split:1"}) {
    const std::string suffix = std::string("/") + args;
    reporter.PrintRatio("first layout against FreeType alone", "BM_FirstLayout" + suffix,
                        "BM_FreetypeOnly" + suffix);
    std::printf("repeated layout %s: %.2f ms (aim: within one 10 ms step)\n", args,
                reporter.Time("BM_RepeatedLayout" + suffix));
  }
  return 0;
}
