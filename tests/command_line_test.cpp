/*
 * Feeds argument lists to the parsers for starting the board, for sending a message and for
 * commanding a board, and compares the fields they return. A refusal is recognised by a non-empty
 * error alone, so its wording is free to change, and the other fields of a refused line are not
 * looked at. The rows for starting the board lean on the machine's file system: /tmp must be a
 * folder, /etc/passwd a file, and /no/such/folder must not exist.
 */
#include <gtest/gtest.h>

#include "window/command_line.h"
#include "window/send_command.h"

namespace ledboard::testing {
namespace {

struct LineCase {
  // Becomes the end of the test's name, so it has to be unique within the table and made of
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> arguments;
  std::string folder;
  bool userFolder;
  std::optional<double> scale;
  bool error;
  // Last and with a default, so that rows about other options can end at error.
  std::string screen = {};
};

class CommandLineParseTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineParseTest, ArgumentsAndTheirMeaning) {
  const LineCase& c = GetParam();
  const CommandLine line = ParseCommandLine(c.arguments);
  EXPECT_EQ(!line.error.empty(), c.error) << line.error;
  // Rows that expect an error fill the remaining columns with empty values, which say nothing
  // about what the parser leaves there.
  if (c.error) return;
  EXPECT_EQ(line.folder, c.folder);
  EXPECT_EQ(line.userFolder, c.userFolder);
  // Compares optionals: a line without --scale must leave the scale unset, which is not the same
  // as the 1.0 that "--scale 1" gives.
  EXPECT_EQ(line.scale, c.scale);
  EXPECT_EQ(line.screen, c.screen);
}

// An option's value may follow as the next argument or after an equals sign, and both spellings
// are covered. The row TwoFolders names two folders that exist, so its error can only come from
// there being two; a missing folder has its own row.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParseTest,
    ::testing::Values(
        LineCase{"Nothing", {}, "", false, std::nullopt, false},
        LineCase{"AFolder", {"/tmp"}, "/tmp", false, std::nullopt, false},
        LineCase{"TheUserFolder", {"--user-folder"}, "", true, std::nullopt, false},
        LineCase{"ScaleOne", {"--scale", "1"}, "", false, 1.0, false},
        LineCase{"ScaleWithEquals", {"--scale=2.5", "/tmp"}, "/tmp", false, 2.5, false},
        LineCase{"ScaleMissing", {"--scale"}, "", false, std::nullopt, true},
        LineCase{"ScaleZero", {"--scale", "0"}, "", false, std::nullopt, true},
        LineCase{"AScreen",
                 {"--screen", "HDMI-1", "/tmp"},
                 "/tmp",
                 false,
                 std::nullopt,
                 false,
                 "HDMI-1"},
        LineCase{"AScreenWithEquals",
                 {"--screen=HEADLESS-2"},
                 "",
                 false,
                 std::nullopt,
                 false,
                 "HEADLESS-2"},
        LineCase{"ScreenMissing", {"--screen"}, "", false, std::nullopt, true},
        LineCase{"ScreenEmpty", {"--screen="}, "", false, std::nullopt, true},
        LineCase{"UnknownOption", {"-x"}, "", false, std::nullopt, true},
        LineCase{"TwoFolders", {"/tmp", "/"}, "", false, std::nullopt, true},
        LineCase{"FolderAndUserFolder", {"/tmp", "--user-folder"}, "", false, std::nullopt, true},
        LineCase{"NoSuchFolder", {"/no/such/folder"}, "", false, std::nullopt, true},
        LineCase{"AFileIsNoFolder", {"/etc/passwd"}, "", false, std::nullopt, true}),
    [](const auto& info) { return info.param.name; });

// The same folder is an error in the table above. Here --version comes after it and still has to
// win, so a bad folder must not end the parsing with an error before the later arguments are seen.
TEST(CommandLineHelpTest, VersionNeedsNoValidFolder) {
  const CommandLine line = ParseCommandLine({"/no/such/folder", "--version"});
  EXPECT_TRUE(line.version);
  EXPECT_TRUE(line.error.empty());
  EXPECT_NE(UsageText().find("--user-folder"), std::string::npos);
}

struct SendCase {
  const char* name;
  std::vector<std::string> arguments;
  MessageKind kind;
  int number;
  std::string text;
  std::string folder;
  bool error;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SendCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class SendCommandParseTest : public ::testing::TestWithParam<SendCase> {};

TEST_P(SendCommandParseTest, ArgumentsAndTheirMeaning) {
  const SendCase& c = GetParam();
  const SendCommand command = ParseSendCommand(c.arguments);
  EXPECT_EQ(!command.error.empty(), c.error) << command.error;
  if (c.error) return;
  EXPECT_EQ(command.kind, c.kind);
  EXPECT_EQ(command.number, c.number);
  EXPECT_EQ(command.text, c.text);
  // Worked out from the row, as an empty text has two causes. {"2", "-"} gives an empty text and
  // ends in a dash, so true is expected; {"2", ""} is an empty text given on purpose, so false;
  // {"2", "-5°C"} has a text, so false.
  EXPECT_EQ(command.textFromInput,
            c.text.empty() && !c.arguments.empty() && c.arguments.back() == "-");
  EXPECT_EQ(command.folder, c.folder);
}

// Numbers run from 1 to 10, with 0 and 11 tried just outside. Options are taken before the number
// as well as after the text, as in SplitIntoAFolder.
INSTANTIATE_TEST_SUITE_P(
    Lines, SendCommandParseTest,
    ::testing::Values(
        SendCase{"Standard", {"3", "Hello"}, MessageKind::kStandard, 3, "Hello", "", false},
        SendCase{"Headline",
                 {"--headline", "10", "見出し"},
                 MessageKind::kHeadline,
                 10,
                 "見出し",
                 "",
                 false},
        SendCase{"SplitIntoAFolder",
                 {"--split", "1", "x", "--folder", "/srv/board"},
                 MessageKind::kSplitRow,
                 1,
                 "x",
                 "/srv/board",
                 false},
        SendCase{"FromStandardInput", {"2", "-"}, MessageKind::kStandard, 2, "", "", false},
        // After the number, a text that begins with a dash is still the text.
        SendCase{"ATextWithADash", {"2", "-5°C"}, MessageKind::kStandard, 2, "-5°C", "", false},
        SendCase{"AnEmptyText", {"2", ""}, MessageKind::kStandard, 2, "", "", false},
        SendCase{"NumberZero", {"0", "x"}, MessageKind::kStandard, 0, "", "", true},
        SendCase{"NumberEleven", {"11", "x"}, MessageKind::kStandard, 0, "", "", true},
        SendCase{"NotANumber", {"x", "y"}, MessageKind::kStandard, 0, "", "", true},
        SendCase{"NoText", {"3"}, MessageKind::kStandard, 0, "", "", true},
        SendCase{"TwoKinds",
                 {"--headline", "--split", "3", "x"},
                 MessageKind::kStandard,
                 0,
                 "",
                 "",
                 true},
        SendCase{"AnUnknownOption", {"--bold", "3", "x"}, MessageKind::kStandard, 0, "", "", true},
        SendCase{"TwoFolders",
                 {"--user-folder", "--folder", "/x", "3", "x"},
                 MessageKind::kStandard,
                 0,
                 "",
                 "",
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoardCommandParseTest, ArgumentsAndTheirMeaning) {
  struct Case {
    std::string verb;
    std::vector<std::string> arguments;
    std::string text;
    std::string folder;
    bool userFolder;
    bool error;
  };
  // Unlike a send, a notice has no number ahead of its text, so "-5°C" alone is refused as an
  // option and needs "--" before it. The verbs pause, resume and status take no text, and display
  // takes exactly one word, on or off.
  const Case cases[] = {
      {"notify", {"ピンポン"}, "ピンポン", "", false, false},
      {"notify", {"--folder", "/srv/board", "--", "-5°C"}, "-5°C", "/srv/board", false, false},
      {"notify", {"-5°C"}, "", "", false, true},
      {"notify", {"--user-folder", "x"}, "x", "", true, false},
      {"notify", {}, "", "", false, true},
      {"notify", {"a", "b"}, "", "", false, true},
      {"pause", {}, "", "", false, false},
      {"resume", {"--folder=/srv/board"}, "", "/srv/board", false, false},
      {"status", {"now"}, "", "", false, true},
      {"status", {"--json"}, "", "", false, true},
      {"pause", {"--folder"}, "", "", false, true},
      {"pause", {"--folder", "/x", "--user-folder"}, "", "", false, true},
      {"display", {"off"}, "", "", false, false},
      {"display", {"on", "--user-folder"}, "", "", true, false},
      {"display", {}, "", "", false, true},
      {"display", {"dim"}, "", "", false, true},
      {"display", {"on", "off"}, "", "", false, true},
  };
  for (const Case& c : cases) {
    // Stops the whole test, whereas the checks below let the remaining rows run.
    ASSERT_TRUE(IsBoardCommand(c.verb));
    const BoardCommand command = ParseBoardCommand(c.verb, c.arguments);
    EXPECT_EQ(!command.error.empty(), c.error) << c.verb << " " << command.error;
    if (c.error) continue;
    EXPECT_EQ(command.verb, c.verb);
    EXPECT_EQ(command.text, c.text);
    EXPECT_EQ(command.folder, c.folder);
    if (c.verb == "display") {
      // The row has no column for this. It is read from the first argument, so an accepted display
      // row must put on or off ahead of its options.
      EXPECT_EQ(command.displayOn, c.arguments[0] == "on");
    }
    EXPECT_EQ(command.userFolder, c.userFolder);
  }
  // A lone dash is no unknown option but asks for the text from standard input. This and help have
  // no column in the table, so they are checked here.
  EXPECT_TRUE(ParseBoardCommand("notify", {"-"}).textFromInput);
  EXPECT_TRUE(ParseBoardCommand("status", {"--help"}).help);
  // A send has a parser of its own, and a verb is written without dashes, so neither may be taken
  // for a board command.
  EXPECT_FALSE(IsBoardCommand("send"));
  EXPECT_FALSE(IsBoardCommand("--status"));
}

}  // namespace
}  // namespace ledboard::testing
