#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp932.h"
#include "playback/message_text.h"

namespace ledboard::testing {
namespace {

// Short texts as people save them, with the editors and tools they use: each in Shift-JIS
// (nkf -s, iconv -t CP932, a Windows editor) where code page 932 can hold it, and in UTF-8 (a
// Linux editor), with and without a byte-order mark. Whatever the file, the board must show
// the text: its code page 932 form, the geta mark for a character the code page lacks.
struct Sample {
  const char* name;
  const char* text;  // as the user sees it
};

const Sample kSamples[] = {
    {"Japanese", "電光掲示板へようこそ"},
    {"JapaneseWithLatin", "本日の営業は10:00〜18:00です"},
    {"HalfWidthKanaWord", "ﾎｼｲﾓ"},
    {"HalfWidthKanaTest", "ﾃｽﾄ"},
    // Half-width katakana that pair up as valid UTF-8 (ﾎｼ as μ, ﾈｺ as Ⱥ, ﾆｸ as Ƹ, ﾑｼ as Ѽ,
    // ﾕｷ as Armenian, ﾗｼﾞｵ as Hebrew and Thaana).
    {"HalfWidthKanaHoshi", "ﾎｼ"},
    {"HalfWidthKanaNeko", "ﾈｺ"},
    {"HalfWidthKanaNiku", "ﾆｸ"},
    {"HalfWidthKanaMushi", "ﾑｼ"},
    {"HalfWidthKanaYuki", "ﾕｷ"},
    {"HalfWidthKanaRajio", "ﾗｼﾞｵ"},
    {"HalfWidthKanaNakanaka", "ﾅｶﾅｶ"},  // ŶŶ as UTF-8
    {"HalfWidthKanaTokutoku", "ﾄｸﾄｸ"},  // ĸĸ
    {"HalfWidthKanaAndADigit", "ﾎｼ5"},  // μ5
    {"MicroAmpere", "3μA"},
    {"KanaWithKanji", "ｶﾞｿﾘﾝ 150円"},
    {"SaleInHalfWidthKana", "本日のｾｰﾙ 50%OFF"},
    {"KanaAfterLatin", "ABCﾃｽﾄ"},
    {"Cafe", "Café"},
    {"Strasse", "Straße"},
    {"CremeBrulee", "Crème brûlée"},
    {"Naive", "naïve"},
    {"Degrees", "25°C"},
    {"DegreesInJapanese", "気温 25°C"},
    {"Micrometre", "10μm"},
    {"PlusMinus", "±5"},
    {"Times", "3×4"},
    {"Euro", "€100"},
    {"Greek", "Ελλάδα"},
    {"Russian", "Привет"},
    {"Arrow", "Tokyo → Osaka"},
    {"Ascii", "Hello, LED board!"},
    {"Empty", ""},
};

enum class Saved { kShiftJis, kUtf8, kUtf8WithBom };

struct EncodedSample {
  std::string name;
  std::string onDisk;
  std::string shown;  // what the board must show
};

std::vector<EncodedSample> EncodedSamples() {
  std::vector<EncodedSample> out;
  for (const Sample& s : kSamples) {
    const std::string shown = Utf8TextToCp932(s.text).value();
    out.push_back({std::string(s.name) + "InUtf8", s.text, shown});
    out.push_back({std::string(s.name) + "InUtf8WithAByteOrderMark",
                   std::string("\xEF\xBB\xBF") + s.text, shown});
    if (const std::optional<std::string> sjis = Utf8ToCp932(s.text)) {
      out.push_back({std::string(s.name) + "InShiftJis", *sjis, shown});
    }
  }
  return out;
}

class MessageEncodingTest : public ::testing::TestWithParam<EncodedSample> {};

TEST_P(MessageEncodingTest, ShowsTheTextWhateverItWasSavedIn) {
  IconvCp932Codec codec;
  const EncodedSample& s = GetParam();
  const std::string shown = MessageBytesFromFile(s.onDisk, codec);
  EXPECT_EQ(shown, s.shown) << "the board shows \"" << Cp932ToUtf8(shown) << "\"";
}

INSTANTIATE_TEST_SUITE_P(Samples, MessageEncodingTest, ::testing::ValuesIn(EncodedSamples()),
                         [](const auto& info) { return info.param.name; });

// Neither valid Shift-JIS nor valid UTF-8: mostly UTF-8 reads as UTF-8, each bad sequence a
// geta mark; mostly not keeps its bytes.
TEST(MessageEncodingRuleTest, ABrokenFileIsReadAsWhatMostOfItIs) {
  IconvCp932Codec codec;
  struct Case {
    const char* name;
    std::string onDisk;
    std::string shown;
  };
  const Case cases[] = {
      {"Utf8AndAStrayByte", "こんにちは\xFF", "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\xAC"},
      {"Utf8CutOffAtTheEnd", "電光\xE6\x8E", "\x93\x64\x8C\xF5\x81\xAC"},
      {"Utf8WithABadSequenceInside",
       "A\xC3\x28"
       "B電光",
       "A\x81\xAC(B\x93\x64\x8C\xF5"},
      {"ShiftJisCutOffKeepsItsBytes", "\x93\x64\x8C", "\x93\x64\x8C"},
      {"JunkKeepsItsBytes", "\xFF\xFE\x80", "\xFF\xFE\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MessageBytesFromFile(c.onDisk, codec), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace ledboard::testing
