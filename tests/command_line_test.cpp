#include <gtest/gtest.h>

#include "window/command_line.h"

namespace ledboard::testing {
namespace {

struct LineCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string folder;
  bool userFolder;
  std::optional<double> scale;
  bool error;
  std::string screen = {};
};

class CommandLineParseTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineParseTest, ArgumentsAndTheirMeaning) {
  const LineCase& c = GetParam();
  const CommandLine line = ParseCommandLine(c.arguments);
  EXPECT_EQ(!line.error.empty(), c.error) << line.error;
  if (c.error) return;
  EXPECT_EQ(line.folder, c.folder);
  EXPECT_EQ(line.userFolder, c.userFolder);
  EXPECT_EQ(line.scale, c.scale);
  EXPECT_EQ(line.screen, c.screen);
}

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

TEST(CommandLineHelpTest, VersionNeedsNoValidFolder) {
  const CommandLine line = ParseCommandLine({"/no/such/folder", "--version"});
  EXPECT_TRUE(line.version);
  EXPECT_TRUE(line.error.empty());
  EXPECT_NE(UsageText().find("--user-folder"), std::string::npos);
}

}  // namespace
}  // namespace ledboard::testing
