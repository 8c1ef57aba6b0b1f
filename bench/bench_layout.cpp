// Layouts of the largest texts on the real fonts, cold (nothing rendered yet) and warm
// (repeated), beside FreeType alone rendering the same glyphs. The three are timed in turns,
// round after round, so that each meets the same machine state; the medians are compared.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "text/text_stage.h"

namespace {

using ledboard::testing::FakeBoard;

// 1023 different kanji and one ASCII letter: 2047 bytes.
std::string KanjiText() {
  std::string text;
  // Each lead byte gives 188 characters, as 0x7F is not a trail byte in CP932. The 1023 pairs
  // therefore take five full leads, 0x89 to 0x8D (940 characters), and 83 more under 0x8E. Each
  // step adds two bytes, so the size lands exactly on 2046 and ends both loops.
  for (unsigned lead = 0x89; text.size() < 2046; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFC && text.size() < 2046; ++trail) {
      if (trail == 0x7F) continue;
      text += static_cast<char>(lead);
      text += static_cast<char>(trail);
    }
  }
  return text + "A";
}

// Cycles through the 94 characters 0x21 to 0x7E: 21 full cycles and 73 more make 2047 bytes, so
// the text is as long as the kanji one but has few different glyphs.
std::string AsciiText() {
  std::string text;
  for (int i = 0; i < 2047; ++i) text += static_cast<char>(0x21 + i % 94);
  return text;
}

// Members are initialised in the order they are declared, so glyphs, board, fonts and columns must
// stay above the stage that is built from them.
struct LayoutFixture {
  void Lay(const std::string& text, bool split) {
    stage.Layout(split ? ledboard::LayoutKind::kSplit : ledboard::LayoutKind::kStandard, text,
                 "comment1.txt");
  }
  // Replaces each role's font by its own description: the choice of font stays the same, and the
  // next Lay is the cold one.
  void FreshFonts() {
    for (auto role : {ledboard::FontRole::kSplit, ledboard::FontRole::kStandard}) {
      fonts.Replace(role, fonts.Description(role));
    }
  }
  ledboard::FreetypeGlyphSource glyphs;
  FakeBoard board;
  ledboard::BoardFonts fonts{glyphs, board.store, board.codec};
  ledboard::ColumnBuffer columns;
  ledboard::TextStage stage{columns, fonts, board.window, board.dialogs, board.journal, false};
};

LayoutFixture& Fixture() {
  static LayoutFixture fixture;
  return fixture;
}

// Each text is built once, at the first call, and the reference stays valid until the program
// ends.
const std::string& TextOf(int which) {
  static const std::string kanji = KanjiText();
  static const std::string ascii = AsciiText();
  return which == 0 ? kanji : ascii;
}

// FreeType alone: load and render every glyph of the text once, at the layout's size, on a
// face opened for the round.
class FreetypeAlone {
 public:
  explicit FreetypeAlone(const std::string& text) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja:spacing=mono"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    FcPatternGetString(match, FC_FILE, 0, &file);
    // Copied now, because the string belongs to the match pattern and goes when that is destroyed
    // below.
    file_ = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FT_Init_FreeType(&library_);
    for (std::size_t i = 0; i < text.size(); ++i) {
      auto b = static_cast<unsigned char>(text[i]);
      if (ledboard::IsCp932LeadByte(b) && i + 1 < text.size()) {
        // The ++i consumes the trail byte as well: 0x89 0x40 becomes the code 0x8940. A lead byte
        // at the very end has no partner and goes in as it is. Repeated characters are kept, so
        // both texts are rendered in full.
        codes_.push_back(
            ledboard::Cp932CodeToUnicode(b * 256u + static_cast<unsigned char>(text[++i])));
      } else {
        codes_.push_back(b);
      }
    }
  }
  ~FreetypeAlone() { FT_Done_FreeType(library_); }
  // The time of one round's rendering, without opening the face.
  double Round(int pixels) {
    FT_Face face;
    FT_New_Face(library_, file_.c_str(), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, pixels);
    const auto start = std::chrono::steady_clock::now();
    for (char32_t c : codes_) {
      // FT_LOAD_NO_BITMAP keeps to the outlines even where the font has embedded bitmaps, so that
      // the render call has an outline to turn into dots. The next load overwrites the face's
      // glyph slot.
      FT_Load_Char(face, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO);
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
    }
    const double ms = Ms(start);
    FT_Done_Face(face);
    return ms;
  }
  static double Ms(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  }

 private:
  std::string file_;
  FT_Library library_ = nullptr;
  std::vector<char32_t> codes_;
};

// Sorts a copy, so the caller's order is kept; v must not be empty. Fifteen values give index 7,
// the middle one; four give index 2, the upper of the two middle ones: 0.9, 1.0, 1.1, 1.3 gives
// 1.1.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  constexpr int kRounds = 15;
  LayoutFixture& f = Fixture();
  std::vector<double> coldRatios;
  std::vector<double> warmRatios;
  for (int which : {0, 1}) {
    for (bool split : {false, true}) {
      const std::string& text = TextOf(which);
      FreetypeAlone alone(text);
      std::vector<double> cold, warm, freetype;
      for (int round = 0; round < kRounds; ++round) {
        f.FreshFonts();
        auto start = std::chrono::steady_clock::now();
        f.Lay(text, split);
        cold.push_back(FreetypeAlone::Ms(start));
        freetype.push_back(alone.Round(split ? 16 : 32));
        // No FreshFonts comes between, so this layout meets the fonts as the cold one left them.
        start = std::chrono::steady_clock::now();
        f.Lay(text, split);
        warm.push_back(FreetypeAlone::Ms(start));
      }
      const double c = Median(cold), w = Median(warm), ft = Median(freetype);
      std::printf("%s text, %s layout: cold %.2f ms, warm %.2f ms, FreeType alone %.2f ms\n",
                  which == 0 ? "kanji" : "ASCII", split ? "split" : "standard", c, w, ft);
      // One ratio for each text and layout, so that a slow pair weighs no more than a quick one in
      // the final median.
      coldRatios.push_back(c / ft);
      warmRatios.push_back(w / ft);
    }
  }
  const double cold = Median(coldRatios);
  const double warm = Median(warmRatios);
  std::printf("cold layout against FreeType alone, median of the four: %.2f (aim: <= 1.2)%s\n",
              cold, cold <= 1.2 ? "" : "  NOT MET");
  std::printf("warm layout against FreeType alone, median of the four: %.2f (aim: <= 0.15)%s\n",
              warm, warm <= 0.15 ? "" : "  NOT MET");
  // A missed aim is only printed; the exit status stays 0.
  return 0;
}
