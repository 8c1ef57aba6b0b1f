#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "encoding/utf8.h"
#include "fakes/fake_platform.h"
#include "playback/message_loader.h"
#include "playback/message_text.h"
#include "posix_files.h"

namespace ledboard::testing {
namespace {

namespace fs = std::filesystem;

// Message files on disk, read from the current directory as the board does.
class MessageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    dir = fs::temp_directory_path() /
          ("ledboard-files-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  fs::path previous;
  fs::path dir;
  PosixFiles files;
  FakeWindow window;
  IconvCp932Codec codec;
  FakeJournal journal;
  MessageLoader loader{files, window, codec, journal, false};
};

// The limit is on the text the board shows, 2047 bytes of code page 932, whichever encoding the
// file holds it in: 1023 kanji fit in Shift-JIS (2046 bytes) and in UTF-8 (3069 bytes on
// disk); one more is too large either way.
TEST_F(MessageFileTest, TheLimitIsOnTheConvertedTextInBothEncodings) {
  std::string kanji1023Sjis;
  std::string kanji1023Utf8;
  for (int i = 0; i < 1023; ++i) {
    kanji1023Sjis += "\x93\x64";  // 電
    kanji1023Utf8 += "電";
  }
  struct Case {
    const char* name;
    std::string onDisk;
    bool fits;
  };
  const Case cases[] = {
      {"ShiftJis1023", kanji1023Sjis, true},
      {"ShiftJis1023AndOneByte", kanji1023Sjis + "a", true},
      {"ShiftJis1024", kanji1023Sjis + "\x93\x64", false},
      {"Utf8_1023", kanji1023Utf8, true},
      {"Utf8_1023WithAByteOrderMark", "\xEF\xBB\xBF" + kanji1023Utf8, true},
      {"Utf8_1024", kanji1023Utf8 + "電", false},
      // Half-width kana: three bytes of UTF-8 for one of code page 932.
      {"Utf8Kana2047",
       [] {
         std::string s;
         for (int i = 0; i < 2047; ++i) s += "ｱ";
         return s;
       }(),
       true},
  };
  for (const Case& c : cases) {
    Write("comment8.txt", c.onDisk);
    const LoadedText loaded = loader.Load("comment8.txt");
    EXPECT_EQ(loaded.tooLarge, !c.fits) << c.name;
    EXPECT_EQ(loaded.text.empty(), !c.fits) << c.name;
    if (c.fits) {
      EXPECT_LE(loaded.text.size(), 2047u) << c.name;
    }
  }
  std::vector<ShownBox> boxes = window.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "comment8.txtのファイルが大きすぎます。");
}

TEST_F(MessageFileTest, SizesAtAndPastTheLimit) {
  Write("comment1.txt", std::string(2047, 'a'));
  LoadedText loaded = loader.Load("comment1.txt");
  EXPECT_EQ(loaded.text.size(), 2047u);
  EXPECT_FALSE(loaded.tooLarge);
  EXPECT_TRUE(window.Boxes().empty());

  Write("comment2.txt", std::string(2048, 'b'));
  int cursorAtBox = 0;
  window.onBox = [&](const ShownBox&) { cursorAtBox = window.cursor; };
  loaded = loader.Load("comment2.txt");
  EXPECT_EQ(loaded.text, "");
  EXPECT_TRUE(loaded.tooLarge);
  std::vector<ShownBox> boxes = window.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "comment2.txtのファイルが大きすぎます。");
  EXPECT_EQ(boxes[0].caption, "エラー発生！");
  EXPECT_EQ(boxes[0].icon, MessageIcon::kWarning);
  EXPECT_EQ(cursorAtBox, 1);    // shown for the box, since this is not start-up
  EXPECT_EQ(window.cursor, 0);  // and hidden again as the board goes on
}

TEST_F(MessageFileTest, TooLargeDuringStartUpLeavesThePointer) {
  Write("comment1.txt", std::string(5000, 'b'));
  EXPECT_TRUE(loader.Load("comment1.txt", true).tooLarge);
  EXPECT_EQ(window.cursor, 0);
}

TEST_F(MessageFileTest, EmptyAndMissingFiles) {
  Write("headline1.txt", "");
  EXPECT_EQ(loader.Load("headline1.txt").text, "");
  EXPECT_TRUE(window.Boxes().empty());

  LoadedText missing = loader.Load("comment4.txt");
  EXPECT_EQ(missing.text, "");
  EXPECT_FALSE(missing.tooLarge);
  ASSERT_EQ(window.Boxes().size(), 1u);
  EXPECT_EQ(window.Boxes()[0].text, "comment4.txtがありません。");
  EXPECT_EQ(window.cursor, 0);
}

TEST_F(MessageFileTest, AReadOnlyFileIsShown) {
  Write("comment3.txt", "ro");
  ::chmod("comment3.txt", 0444);
  EXPECT_EQ(loader.Load("comment3.txt").text, "ro");
  EXPECT_TRUE(window.Boxes().empty());
}

TEST_F(MessageFileTest, ADirectoryOrAFifoCountsAsMissingAndNeverBlocks) {
  fs::create_directory("comment5.txt");
  ASSERT_EQ(::mkfifo("comment6.txt", 0644), 0);
  EXPECT_EQ(loader.Load("comment5.txt").text, "");
  EXPECT_EQ(loader.Load("comment6.txt").text, "");
  std::vector<ShownBox> boxes = window.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "comment6.txtがありません。");
}

struct EncodingCase {
  const char* name;
  std::string onDisk;
  std::string loaded;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class EncodingTest : public MessageFileTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(EncodingTest, LoadedBytes) {
  Write("comment7.txt", GetParam().onDisk);
  EXPECT_EQ(loader.Load("comment7.txt").text, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EncodingTest,
    ::testing::Values(
        EncodingCase{"Utf8Converted", "電光 ｶﾅ\r\n", "\x93\x64\x8C\xF5 \xB6\xC5\r\n"},
        EncodingCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFHi", "Hi"},
        EncodingCase{"BothWaveDashes", "〜～", "\x81\x60\x81\x60"},
        EncodingCase{"ShiftJisUnchanged", "\x93\x64\x8C\xF5\x8C\x66\x8E\xA6\x94\xC2",
                     "\x93\x64\x8C\xF5\x8C\x66\x8E\xA6\x94\xC2"},
        // Each character without a code page 932 form is a geta mark.
        EncodingCase{"Utf8OutsideCodePage932TakesTheGetaMark", "caf\xC3\xA9 \xF0\x9F\x98\x80 €한電",
                     "caf\x81\xAC \x81\xAC \x81\xAC\x81\xAC\x93\x64"},
        // IBM extensions in the NEC-selected codes the layout draws.
        EncodingCase{"IbmExtensionsAsNecSelectedCodes", "髙﨑ⅰ", "\xEE\xE0\xED\x95\xEE\xEF"},
        EncodingCase{"LeadByteLastUnchanged", "AB\x82", "AB\x82"},
        // Half-width katakana that also reads as UTF-8: ﾎｼ is CE BC (μ), ﾂｰ C2 B0 (°); with
        // a byte-order mark it is UTF-8.
        EncodingCase{"AByteOrderMarkMakesItUtf8", "\xEF\xBB\xBF\xCE\xBC\xC2\xB0",
                     "\x83\xCA\x81\x8B"},
        EncodingCase{"TwoByteUtf8ThatIsNotShiftJisIsConverted", "\xC2\xB1\xC3\x97",
                     "\x81\x7D\x81\x7E"},
        // Shift-JIS IBM extensions (髙 and ⅰ) in the codes the same characters get from UTF-8.
        EncodingCase{"ShiftJisIbmExtensionsAsFromUtf8", "\xFB\xFC\xFA\x40", "\xEE\xE0\xEE\xEF"},
        // A byte-order mark says UTF-8: a bad byte after it is one geta mark.
        EncodingCase{"ABadByteAfterAByteOrderMarkIsAGetaMark", "\xEF\xBB\xBF\xFF", "\x81\xAC"},
        // One geta mark for each character seen: variation selectors, joiners and skin tones
        // add none (❤️, 👍🏽, 👨‍👩‍👧, 1️⃣).
        EncodingCase{"OneGetaMarkForEachCharacterSeen",
                     "\xE2\x9D\xA4\xEF\xB8\x8F \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
                     "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 "
                     "1\xEF\xB8\x8F\xE2\x83\xA3",
                     "\x81\xAC \x81\xAC \x81\xAC 1"},
        // A joiner that joins no pictographs is dropped alone: あA‍BC.
        EncodingCase{"AJoinerBetweenLettersJoinsNothing",
                     "\xE3\x81\x82"
                     "A\xE2\x80\x8D"
                     "BC",
                     "\x82\xA0"
                     "ABC"},
        // The yen sign and the overline as their full-width forms, not \\ and ~: ¥500‾.
        EncodingCase{"YenSignAndOverlineLookAsTyped",
                     "\xC2\xA5"
                     "500\xE2\x80\xBE",
                     "\x81\x8F"
                     "500\x81\x50"}),
    [](const auto& info) { return info.param.name; });

// The sample messages are UTF-8, for the editors 編集 opens; the Shift-JIS files they were
// made from are kept as fixtures. Both must show the same text.
TEST(SampleMessagesTest, EachUtf8SampleShowsWhatItsShiftJisOriginalShows) {
  PosixFiles files;
  FakeWindow window;
  IconvCp932Codec codec;
  FakeJournal journal;
  MessageLoader loader{files, window, codec, journal, false};
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(LEDBOARD_SOURCE_DIR "/examples")) {
    const std::string name = entry.path().filename().string();
    const std::string original = LEDBOARD_SOURCE_DIR "/tests/fixtures/shift_jis/" + name;
    ASSERT_TRUE(fs::exists(original)) << name;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(SplitUtf8(bytes)) << name;  // valid UTF-8
    EXPECT_EQ(loader.Load(entry.path().string()).text, loader.Load(original).text) << name;
    ++compared;
  }
  EXPECT_EQ(compared, 30);
  EXPECT_TRUE(window.Boxes().empty());
}

// Unattended, a fault is one journal line and no box; it is said again only once the file has
// changed: read fine in between, or another fault.
TEST(UnattendedLoaderTest, AFaultIsOneJournalLineUntilTheFileChanges) {
  MemoryFiles files;
  FakeWindow window;
  IconvCp932Codec codec;
  FakeJournal journal;
  MessageLoader loader{files, window, codec, journal, true};
  loader.Load("comment1.txt");
  loader.Load("comment1.txt");
  loader.Load("headline1.txt");
  files.Put("comment1.txt", std::string(7000, 'x'));
  loader.Load("comment1.txt");
  loader.Load("comment1.txt");
  files.Put("comment1.txt", "ok");
  EXPECT_EQ(loader.Load("comment1.txt").text, "ok");
  files.Remove("comment1.txt");
  loader.Load("comment1.txt");
  EXPECT_EQ(journal.Lines(),
            (std::vector<std::string>{
                "/memory: comment1.txt: missing: No such file or directory",
                "/memory: headline1.txt: missing: No such file or directory",
                "/memory: comment1.txt: too large: 7000 bytes, more than any message of 2047 "
                "bytes takes",
                "/memory: comment1.txt: missing: No such file or directory"}));
  EXPECT_TRUE(window.Boxes().empty());
  EXPECT_EQ(window.cursor, 0);
}

}  // namespace
}  // namespace ledboard::testing
