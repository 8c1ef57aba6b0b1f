// Messages set from outside the board: what is written for a text, and what is refused with
// nothing written.
#include "control/message_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cp932.h"
#include "fakes/fake_platform.h"
#include "playback/message_text.h"
#include "posix_files.h"

namespace ledboard::testing {
namespace {

namespace fs = std::filesystem;

std::string Repeated(const std::string& text, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text;
  return s;
}

std::string Kanji(int n) { return Repeated("電", n); }

struct WriteCase {
  const char* name;
  std::string text;
  std::string written;  // the file's bytes
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class MessageWriterTest : public ::testing::TestWithParam<WriteCase> {
 protected:
  MemoryFiles files;
  IconvCp932Codec codec;
  MessageWriter writer{files, codec};
};

// Shift-JIS where it holds the very text, UTF-8 with a byte-order mark otherwise; either way
// the board shows what was sent.
TEST_P(MessageWriterTest, TheFileHoldsTheTextAndTheBoardShowsIt) {
  const WriteCase& c = GetParam();
  ASSERT_EQ(writer.SetMessage(MessageKind::kSplitRow, 4, c.text), std::nullopt);
  const FileReadResult file = files.ReadWhole("comment_split4.txt", kMaxMessageFileBytes);
  ASSERT_EQ(file.status, FileReadStatus::kOk);
  const std::string bytes(file.bytes.begin(), file.bytes.end());
  EXPECT_EQ(bytes, c.written);
  EXPECT_EQ(MessageBytesFromFile(bytes, codec), Utf8TextToCp932(c.text).value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageWriterTest,
    ::testing::Values(
        WriteCase{"Latin", "Hello", "Hello"}, WriteCase{"Empty", "", ""},
        WriteCase{"Japanese", "電光掲示板", "\x93\x64\x8C\xF5\x8C\x66\x8E\xA6\x94\xC2"},
        WriteCase{"LineEndsAndTabs", "a\r\nb\tc\n", "a\r\nb\tc\n"},
        WriteCase{"AYenSignStaysAYenSign", "¥500", "\xEF\xBB\xBF¥500"},
        WriteCase{"AnEmojiIsUtf8", "Hi 😀", "\xEF\xBB\xBFHi 😀"},
        // Valid both ways as bytes (ŶŶ or ﾅｶﾅｶ): the mark says which.
        WriteCase{"LettersThatCouldReadAsKana", "ŶŶ", "\xEF\xBB\xBFŶŶ"},
        WriteCase{"TheLargestMessage", Kanji(1023) + "A", Utf8ToCp932(Kanji(1023) + "A").value()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageWriterRefusalTest, WhatIsRefusedSaysWhyAndWritesNothing) {
  struct Refusal {
    int number;
    std::string text;
    std::string why;  // the start of the reason
  };
  const Refusal refusals[] = {
      {0, "x", "message 0 does not exist"},
      {11, "x", "message 11 does not exist"},
      {1, "caf\xC3", "the text is not valid UTF-8"},
      {1, "\xFF\xFE", "the text is not valid UTF-8"},
      {1, std::string("a\0b", 3), "the text holds a control character (U+0000)"},
      {1, "ring\a", "the text holds a control character (U+0007)"},
      {1, "del\x7F", "the text holds a control character (U+007F)"},
      {1, Kanji(1024), "the text is too large: 2048 bytes of Shift-JIS"},
      {1, std::string(100 * 1024, 'x'), "the text is too large: 102400 bytes"},
      // Variation selectors show as nothing, but the board reads no file of that size.
      {1, "A" + Repeated("\xEF\xB8\x8F", 2100), "the text is too large: 6304 bytes in its file"},
  };
  for (const Refusal& r : refusals) {
    MemoryFiles files;
    IconvCp932Codec codec;
    MessageWriter writer{files, codec};
    const std::optional<std::string> why =
        writer.SetMessage(MessageKind::kStandard, r.number, r.text);
    ASSERT_TRUE(why) << r.why;
    EXPECT_EQ(why->substr(0, r.why.size()), r.why) << *why;
    EXPECT_EQ(files.ReadWhole(MessageFileName(MessageKind::kStandard, r.number), 100).status,
              FileReadStatus::kMissing)
        << r.why;
  }
  EXPECT_EQ(MessageKindNamed("comment"), MessageKind::kStandard);
  EXPECT_EQ(MessageKindNamed("headline"), MessageKind::kHeadline);
  EXPECT_EQ(MessageKindNamed("comment_split"), MessageKind::kSplitRow);
  EXPECT_EQ(MessageKindNamed("comment1"), std::nullopt);
  EXPECT_EQ(MessageKindNamed(""), std::nullopt);
}

TEST(MessageWriterRefusalTest, AFileThatCannotBeWrittenSaysWhere) {
  MemoryFiles files;
  files.writeFault = "No space left on device";
  IconvCp932Codec codec;
  MessageWriter writer{files, codec};
  EXPECT_EQ(writer.SetMessage(MessageKind::kHeadline, 2, "x"),
            "cannot write /memory/headline2.txt: No space left on device");
}

// On disk: the file goes in place whole, a link at its name is replaced and not followed, and
// no temporary file is left behind, written or refused.
TEST(MessageFolderWriteTest, AFileGoesInPlaceWholeBeneathItsFolder) {
  const fs::path root =
      fs::temp_directory_path() / ("ledboard-write-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "board");
  std::ofstream(root / "outside.txt") << "outside";
  fs::create_symlink(root / "outside.txt", root / "board" / "comment2.txt");
  PosixFiles files((root / "board").string());
  EXPECT_EQ(files.WriteWhole("comment1.txt", "one"), std::nullopt);
  EXPECT_EQ(files.WriteWhole("comment1.txt", "two"), std::nullopt);
  EXPECT_EQ(files.WriteWhole("comment2.txt", "two"), std::nullopt);
  std::ifstream outside(root / "outside.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "outside");
  EXPECT_FALSE(fs::is_symlink(root / "board" / "comment2.txt"));
  const FileReadResult read = files.ReadWhole("comment1.txt", 100);
  EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "two");
  EXPECT_EQ(files.WriteWhole("../escape.txt", "x"), "not a name of the folder");
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(root / "board")) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);     // comment1.txt and comment2.txt, no temporary file
  PosixFiles proc("/proc");  // not even root may create files here
  EXPECT_TRUE(proc.WriteWhole("comment1.txt", "x"));
  PosixFiles none((root / "none").string());
  EXPECT_EQ(none.WriteWhole("comment1.txt", "x"), "the folder: No such file or directory");
  fs::remove_all(root);
}

}  // namespace
}  // namespace ledboard::testing
