#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTime>
#include <map>
#include <vector>

#include "e2e/panel_checks.h"
#include "e2e/x_session.h"
#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "playback/time_announcement.h"
#include "text/text_stage.h"

namespace ledboard::testing {
namespace {

// Schedule entry 1, with message 1, at the local time some minutes ago.
QString EntryMinutesAgo(int minutes) {
  const QTime at = QTime::currentTime().addSecs(-60 * minutes);
  return QString("ScheduleHour1=%1\nScheduleMin1=%2\nScheduleComment1=1\n")
      .arg(at.hour())
      .arg(at.minute());
}

class BoardE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.started()) << x.error().toStdString();
    x.WriteEmptyMessages();
  }
  // Starts the board with the settings and waits for its window; the test stops when it fails.
  void StartBoard(const QString& settings, const QString& faketimeAt = {}) {
    x.WriteSettings("[Data]\nStart=0\n" + settings);
    ASSERT_TRUE(x.StartBoard(faketimeAt)) << x.BoardReport().toStdString();
    ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000))
        << "no board window: " << x.BoardReport().toStdString();
  }
  XSession x;
};

TEST_F(BoardE2eTest, AMessageEntersFromTheRightInTheDefaultColours) {
  // Message 1 is empty, so message 2 enters some seconds after start, while the screenshots are
  // already being taken; slow enough that one catches its first columns on the right.
  x.WriteFile("comment2.txt", "IIIIII");
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=100\nsplitspeed=10\n"));
  bool found = false;
  int shots = 0;
  PanelDots first = x.WaitForPanel(
      [&](const PanelDots& d) {
        ++shots;
        return LeftmostLit(d, kBlue) > 24;
      },
      &found, 30000);
  ASSERT_TRUE(found) << "no blue text entered at the right in " << shots << " screenshots; last "
                     << "leftmost lit column " << LeftmostLit(first, kBlue);
  EXPECT_EQ(first.dot[0][0], kWhite);  // unlit dots in the window colour
  EXPECT_EQ(first.gap, kBlack);        // the background between the columns
  const int start = LeftmostLit(first, kBlue);
  x.WaitForPanel(
      [&](const PanelDots& d) {
        const int now = LeftmostLit(d, kBlue);
        return now >= 0 && now < start - 3;
      },
      &found);
  EXPECT_TRUE(found) << "the text did not move left";
}

TEST_F(BoardE2eTest, TheSplitHeadlineStandsStillOverTheMovingLowerRow) {
  x.WriteFile("headline1.txt", "HH");
  x.WriteFile("comment_split1.txt", "llllllll");
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=10\nsplitspeed=100\n"));
  bool found = false;
  auto moving = [](const PanelDots& d) {
    return LeftmostLit(d, kRed, 0, 15) >= 0 && LeftmostLit(d, kBlue, 16, 31) > 10;
  };
  PanelDots a = x.WaitForPanel(moving, &found, 30000);
  ASSERT_TRUE(found) << "no split message with a red headline and a blue lower row";
  const int start = LeftmostLit(a, kBlue, 16, 31);
  PanelDots b = x.WaitForPanel(
      [&](const PanelDots& d) {
        const int now = LeftmostLit(d, kBlue, 16, 31);
        return now >= 0 && now < start - 2;
      },
      &found);
  ASSERT_TRUE(found) << "the lower row did not move";
  EXPECT_TRUE(RowsEqual(a, b, 0, 15)) << "the headline moved";
}

TEST_F(BoardE2eTest, TheClockShowsTheTimeInTheMiddleOfThePanel) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("Clock=1\n", "2026-01-01 12:34:00"));
  bool found = false;
  PanelDots d =
      x.WaitForPanel([](const PanelDots& p) { return LeftmostLit(p, kBlue) >= 0; }, &found);
  ASSERT_TRUE(found) << "no clock picture";
  // The picture the board's own code makes of 12:34 with the same font.
  FakeBoard expected;
  FreetypeGlyphSource glyphs;
  BoardFonts fonts(glyphs, expected.store, expected.codec);
  ColumnBuffer c;
  TextStage stage(c, fonts, expected.window, expected.dialogs, expected.journal, false);
  LocalTime at;
  at.hour = 12;
  at.minute = 34;
  stage.LayoutClock(ClockText(at, true));
  for (int col = 0; col < 48; ++col) {
    if (col >= 20 && col < 28) continue;  // the colon blinks
    for (int row = 0; row < 32; ++row) {
      const ColumnWord w = row < 16 ? WordAt(c, 2 * col) : WordAt(c, 2 * col + 1);
      const bool lit = (w >> (row < 16 ? 15 - row : 31 - row)) & 1;
      EXPECT_EQ(d.Lit(col, row, kBlue), lit) << "dot " << col << "," << row;
    }
  }
}

TEST(BoardE2eErrorTest, AMissingFileIsReportedAndTheBoardGoesOn) {
  XSession x;  // a folder without any message file
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteSettings("[Data]\nStart=0\n");
  ASSERT_TRUE(x.StartBoard());
  ASSERT_TRUE(x.WaitForWindow("^エラー発生！$")) << "no error box for the missing file";
  x.Key("Return");
  // The board goes on to the next (also missing) file and reports it in turn.
  ASSERT_TRUE(x.WaitForWindow("^ledboard$"));
  x.Key("Return");
  EXPECT_EQ(x.WaitForExit(1000), -1) << "the board ended";
}

TEST_F(BoardE2eTest, ALeftClickOpensTheSettingsAndTheNextResumes) {
  x.WriteFile("comment1.txt", "IIIIIIIIIIIIIIII");
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=30\n"));
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found);
  ASSERT_TRUE(found);
  x.Click(1);
  ASSERT_TRUE(x.WaitForWindow("^設定$")) << "no settings dialog";
  x.Key("Escape");
  ASSERT_TRUE(x.WaitForNoWindow("^設定$"));
  // Paused: once the dialog's area is repainted, the picture stands still.
  PanelDots previous = x.Shot();
  const PanelDots paused = x.WaitForPanel(
      [&](const PanelDots& d) {
        const bool still = d == previous;
        previous = d;
        return still;
      },
      &found);
  ASSERT_TRUE(found) << "the board kept moving while paused";
  x.Click(1);
  x.WaitForPanel([&](const PanelDots& d) { return !(d == paused); }, &found);
  EXPECT_TRUE(found) << "the board did not resume";
}

TEST_F(BoardE2eTest, ARightClickAsksAndYesEndsTheProgramCleanly) {
  ASSERT_NO_FATAL_FAILURE(StartBoard(""));
  x.Click(3);
  ASSERT_TRUE(x.WaitForWindow("^終了確認$")) << "no exit question";
  x.Key("Return");  // Yes is the default button
  EXPECT_EQ(x.WaitForExit(), 0);
}

TEST_F(BoardE2eTest, YesEndsTheBoardAtOnceEvenBetweenTheStepsOfTheSlowestSpeed) {
  // A hand-edited speed of 20 s a step: the worker sleeps through the whole question, and the
  // answer must not wait for that sleep to end.
  x.WriteFile("comment1.txt", "I");
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=20000\n"));
  x.Click(3);
  ASSERT_TRUE(x.WaitForWindow("^終了確認$")) << "no exit question";
  x.Key("Return");
  EXPECT_EQ(x.WaitForExit(3000), 0) << "the board waited for the worker's sleep";
}

// A board started (or restarted by its service manager) five minutes after its schedule
// entry's time shows that entry's message at once, not from the entry's time tomorrow.
TEST_F(BoardE2eTest, AScheduleStartedAfterItsEntrysMinuteShowsThatEntryAtOnce) {
  x.WriteFile("comment1.txt", "IIIIIIII");
  // The real clock: the scroll's sleeps cannot run on a faked one.
  ASSERT_NO_FATAL_FAILURE(StartBoard("Schedule=1\ncommentspeed=30\n" + EntryMinutesAgo(5)));
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 15000);
  EXPECT_TRUE(found) << "no message of the entry of 12:00 at 12:05";
}

// The schedule on a clock the test moves: libfaketime reads the time from a file at every call,
// and the file is rewritten to jump. Only the wall clock is faked; the scroll's sleeps keep the
// real monotonic one.
class ScheduleClockE2eTest : public BoardE2eTest {
 protected:
  // Entry 1 at 9:00 shows standard message 3 (blue), entry 2 at 10:00 split message 4 (its
  // headline red).
  void StartAt(const QString& time) {
    x.WriteFile("comment3.txt", "IIIIIIII");
    x.WriteFile("headline4.txt", "IIIIII");
    SetClock(time);
    QString preload;
    for (const QString& dir : QDir("/usr/lib").entryList({"*-linux-gnu*"}, QDir::Dirs)) {
      const QString lib = "/usr/lib/" + dir + "/faketime/libfaketime.so.1";
      if (QFile::exists(lib)) preload = lib;
    }
    ASSERT_FALSE(preload.isEmpty()) << "no libfaketime";
    x.WriteSettings(
        "[Data]\nStart=0\nSchedule=1\ncommentspeed=20\nsplitspeed=20\n"
        "ScheduleHour1=9\nScheduleMin1=0\nScheduleComment1=3\n"
        "ScheduleHour2=10\nScheduleMin2=0\nScheduleSplit2=4\n");
    ASSERT_TRUE(x.StartBoardWith({}, {{"LD_PRELOAD", preload},
                                      {"FAKETIME_TIMESTAMP_FILE", x.Path("faketime")},
                                      {"FAKETIME_NO_CACHE", "1"},
                                      {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                      {"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") +
                                                           ":verify_asan_link_order=0"}}));
    ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  }
  // The time the board's clock runs on from now ("2026-01-01 10:30:00").
  void SetClock(const QString& time) {
    QFile f(x.Path("faketime"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("@" + time + "\n").toUtf8());
  }
  bool Shows(QRgb colour, int timeoutMs) {
    bool found = false;
    x.WaitForPanel([colour](const PanelDots& d) { return LeftmostLit(d, colour) >= 0; }, &found,
                   timeoutMs);
    return found;
  }
};

// After a jump of the clock past an entry's time (a suspend, a time server), that entry takes
// over within seconds, not at its time tomorrow.
TEST_F(ScheduleClockE2eTest, AJumpPastTheNextEntryShowsItWithinSeconds) {
  ASSERT_NO_FATAL_FAILURE(StartAt("2026-01-01 09:30:00"));
  ASSERT_TRUE(Shows(kBlue, 15000))
      << "no message of the 9:00 entry; " << x.BoardReport().toStdString();
  SetClock("2026-01-01 10:30:00");
  EXPECT_TRUE(Shows(kRed, 10000)) << "the 10:00 entry never took over";
}

// A pause that lasts past an entry's time hands the board to that entry when it resumes.
TEST_F(ScheduleClockE2eTest, AResumeAfterAnEntrysMinuteShowsThatEntry) {
  ASSERT_NO_FATAL_FAILURE(StartAt("2026-01-01 09:59:40"));
  ASSERT_TRUE(Shows(kBlue, 15000))
      << "no message of the 9:00 entry; " << x.BoardReport().toStdString();
  x.Click(1);
  ASSERT_TRUE(x.WaitForWindow("^設定$", 10000)) << "no settings";
  SetClock("2026-01-01 10:01:00");
  x.Key("Escape");
  ASSERT_TRUE(x.WaitForNoWindow("^設定$", 10000));
  x.Click(1);
  EXPECT_TRUE(Shows(kRed, 10000)) << "the 10:00 entry never took over";
}

// `ledboard send` while the board runs: the new text shows at that message's next pass, and a
// refused one changes nothing.
TEST_F(BoardE2eTest, ASentMessageShowsAtItsNextPass) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=10\nsplitspeed=10\n"));
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 2000);
  ASSERT_FALSE(found) << "every message is empty so far";
  QProcess send;
  send.start(LEDBOARD_BINARY, {"send", "2", "IIIIIIII", "--folder", x.Path("board")});
  ASSERT_TRUE(send.waitForFinished(10000));
  EXPECT_EQ(send.exitCode(), 0) << send.readAllStandardError().toStdString();
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  EXPECT_TRUE(found) << "the sent message never showed; " << x.BoardReport().toStdString();
  send.start(LEDBOARD_BINARY,
             {"send", "2", QString("x").repeated(3000), "--folder", x.Path("board")});
  ASSERT_TRUE(send.waitForFinished(10000));
  EXPECT_EQ(send.exitCode(), 2);
  EXPECT_TRUE(send.readAllStandardError().contains("too large"));
  QFile file(x.Path("board/comment2.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "IIIIIIII");
}

TEST_F(BoardE2eTest, SigtermEndsTheBoardInOrderWithoutAsking) {
  x.WriteFile("comment1.txt", "IIIIIIII");
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=20000\n"));
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(3000), 0) << x.BoardReport().toStdString();
}

// The desktop entry's start (--user-folder) for a user who has never run the board: the sample
// messages are put into a folder of their own and shown, with no message about a missing file.
TEST(BoardE2eFolderTest, TheUserFolderStartShowsTheSampleMessages) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=10\nsplitspeed=10\n");
  ASSERT_TRUE(x.StartBoardWith({"--user-folder"}, x.UserFolderEnvironment()));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found);
  EXPECT_TRUE(found) << "no sample message on the panel";
  EXPECT_FALSE(x.WaitForWindow("^エラー発生！$", 500)) << "an error box came up";
  EXPECT_TRUE(QFile::exists(x.Path("home/Documents/ledboard/comment1.txt")));
}

// On a screen of another size the panel fills it as far as it can, centred, its dots drawn at
// that size; with --scale 1 it is the panel's own picture at (8, 0).
struct ScreenCase {
  const char* name;
  int width, height;
  std::vector<QString> arguments;
  std::map<QString, QString> env;
  PanelLayout layout;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class ScreenE2eTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenE2eTest, ThePanelShowsItsDotsWhereTheLayoutPutsThem) {
  const ScreenCase& c = GetParam();
  XSession x(c.width, c.height);
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "IIIIIIIIIIIIIIII");
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=30\n");
  ASSERT_TRUE(x.StartBoardWith(QStringList(c.arguments.begin(), c.arguments.end()), c.env));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  x.SetPanelLayout(c.layout);
  bool found = false;
  // The message's lit dots, and nothing but lit and unlit dots in every dot's middle.
  const PanelDots d = x.WaitForPanel(
      [](const PanelDots& p) {
        if (LeftmostLit(p, kBlue) < 0) return false;
        for (int col = 0; col < 48; ++col)
          for (int row = 0; row < 32; ++row)
            if (!p.Lit(col, row, kBlue) && !p.Lit(col, row, kWhite)) return false;
        return true;
      },
      &found);
  EXPECT_TRUE(found) << "no panel in the layout's dots";
  // Even gaps: between every two columns the background shows, one pitch apart.
  const QImage screen = x.Screen();
  const PanelLayout& l = c.layout;
  for (int col = 0; col < 47; ++col) {
    const int gapX = l.x + l.pitch * col + l.dotWidth + (l.pitch - l.dotWidth) / 2;
    EXPECT_EQ(screen.pixel(gapX, l.y + l.cellHeight / 2) | 0xFF000000u, kBlack) << col;
  }
  // Outside the panel, the background.
  if (l.x > 0) {
    EXPECT_EQ(screen.pixel(l.x / 2, c.height / 2) | 0xFF000000u, kBlack);
  }
  EXPECT_FALSE(x.WaitForWindow("^エラー発生！$", 200));
  EXPECT_EQ(d.gap, kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenE2eTest,
    ::testing::Values(
        ScreenCase{"FullHd", 1920, 1080, {}, {}, FitLayout(1920, 1080)},
        ScreenCase{"Netbook", 1024, 600, {}, {}, FitLayout(1024, 600)},
        ScreenCase{"ActualSizeOnALargeScreen", 1920, 1080, {"--scale", "1"}, {}, kActualSizeLayout},
        // Qt scaled by 1.25: the window is 1024 x 768 of its own pixels on 1280 x 960 device
        // pixels, and the panel is laid out in device pixels.
        ScreenCase{"FractionalScaleFactor",
                   1280,
                   960,
                   {},
                   {{"QT_SCALE_FACTOR", "1.25"}},
                   FitLayout(1280, 960)}),
    [](const auto& info) { return info.param.name; });

// Under Qt's scaling a logical rectangle covers device pixels of its neighbours; over a long
// scroll no column that a step changed is left on the screen as it was.
class ScaledScrollE2eTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScaledScrollE2eTest, EveryFrameOfAScrollShowsEveryDot) {
  XSession x(3840, 2160);
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "I");
  // Slow steps: a screenshot of this screen takes a good part of a second.
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=1000\n");
  ASSERT_TRUE(x.StartBoardWith({}, {{"QT_SCALE_FACTOR", GetParam()}}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  x.SetPanelLayout(FitLayout(3840, 2160));
  const std::string failure = FollowGlyph(x, 12);
  EXPECT_TRUE(failure.empty()) << failure << "; " << x.BoardReport().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScrollE2eTest, ::testing::Values("1.25", "2"),
                         [](const auto& info) {
                           return std::string(info.param) == "2" ? "Double" : "OneAndAQuarter";
                         });

TEST(BoardE2eDialogTest, TheSettingsOpenInTheMiddleOfThePanel) {
  XSession x(1920, 1080);
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteSettings("[Data]\nStart=0\n");
  // At its own size the panel lies in the screen's corner, far from the screen's middle.
  ASSERT_TRUE(x.StartBoardWith({"--scale", "1"}, {}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  x.Click(1);
  ASSERT_TRUE(x.WaitForWindow("^設定$")) << "no settings dialog";
  const QRect dialog = x.WindowGeometry("^設定$");
  const QPoint panelMiddle(8 + kPanelWidthPx / 2, kPanelHeightPx / 2);
  EXPECT_LE((dialog.center() - panelMiddle).manhattanLength(), 4)
      << dialog.x() << "," << dialog.y() << " " << dialog.width() << "x" << dialog.height();
  x.Key("Escape");
}

// Without a window manager nobody gives the keyboard back when a dialog closes: the settings
// take it back from the colour dialog, and Escape closes them.
TEST(BoardE2eDialogTest, TheSettingsHaveTheKeyboardAgainAfterTheColourDialog) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteSettings("[Data]\nStart=0\n");
  ASSERT_TRUE(x.StartBoardWith({}, {}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  bool shown = false;
  for (int click = 0; click < 3 && !shown; ++click) {
    x.Click(1);
    shown = x.WaitForWindow("^設定$", 5000);
  }
  ASSERT_TRUE(shown) << "no settings dialog";
  for (int i = 0; i < 4; ++i) x.Key("Tab");
  x.Key("space");
  ASSERT_TRUE(x.WaitForWindow("^カラー選択$")) << "no colour dialog";
  x.Key("Escape");
  ASSERT_TRUE(x.WaitForNoWindow("^カラー選択$"));
  x.Key("Escape");
  EXPECT_TRUE(x.WaitForNoWindow("^設定$", 5000)) << "the settings did not take the keyboard back";
}

// Under a window manager, Alt+F4 asks the exit question; いいえ leaves a schedule message
// moving as it was.
TEST(BoardE2eWindowManagerTest, AltF4ThenNoKeepsAScheduleMessageMoving) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  ASSERT_TRUE(x.StartWindowManager()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "IIIIIIIIIIIIIIIIIIIIIIII");
  x.WriteSettings("[Data]\nStart=0\nSchedule=1\ncommentspeed=40\n" + EntryMinutesAgo(1));
  ASSERT_TRUE(x.StartBoard()) << x.BoardReport().toStdString();
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 15000);
  ASSERT_TRUE(found) << "no schedule message";
  x.Key("alt+F4");
  ASSERT_TRUE(x.WaitForWindow("^終了確認$")) << "no exit question after Alt+F4";
  x.Key("Escape");  // いいえ
  ASSERT_TRUE(x.WaitForNoWindow("^終了確認$"));
  // The message goes on moving.
  const PanelDots before = x.Shot();
  x.WaitForPanel([&](const PanelDots& d) { return !(d == before) && LeftmostLit(d, kBlue) >= 0; },
                 &found, 10000);
  EXPECT_TRUE(found) << "the message stood still after いいえ";
  EXPECT_EQ(x.WaitForExit(100), -1) << "the board ended";
}

// The command line without any display.
class CommandLineTest : public ::testing::Test {
 protected:
  int Run(const QStringList& arguments, bool withoutDisplay = true) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    if (withoutDisplay) {
      env.remove("DISPLAY");
      env.remove("WAYLAND_DISPLAY");
    }
    p.setProcessEnvironment(env);
    p.start(LEDBOARD_BINARY, arguments);
    if (!p.waitForFinished(20000)) return -1;
    out = QString::fromUtf8(p.readAllStandardOutput());
    err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  }
  QString out;
  QString err;
};

TEST_F(CommandLineTest, HelpAndVersionNeedNoDisplay) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_TRUE(out.startsWith("Usage: ledboard")) << out.toStdString();
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_TRUE(out.startsWith("ledboard ")) << out.toStdString();
}

TEST_F(CommandLineTest, AWrongLineIsOneErrorLineAndCodeTwo) {
  for (const QStringList& line : {QStringList{"--bogus"}, QStringList{"/no/such/folder"},
                                  QStringList{"/etc/passwd"}, QStringList{"--scale", "x"}}) {
    EXPECT_EQ(Run(line), 2) << line.join(' ').toStdString();
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.startsWith("ledboard: ")) << err.toStdString();
  }
}

TEST_F(CommandLineTest, WithoutADisplayItSaysSoAndEndsWithCodeOne) {
  EXPECT_EQ(Run({}), 1);
  EXPECT_TRUE(err.startsWith("ledboard: cannot open the display")) << err.toStdString();
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.insert("DISPLAY", ":4077");  // no server there
  p.setProcessEnvironment(env);
  p.start(LEDBOARD_BINARY, {});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);  // no abort
  EXPECT_EQ(p.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                  .contains("ledboard: cannot open the display :4077"));
  // A platform plugin that is not there is not a missing display: Qt's reason says which.
  env.insert("QT_QPA_PLATFORM", "nosuchplatform");
  p.setProcessEnvironment(env);
  p.start(LEDBOARD_BINARY, {});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 1);
  const QString said = QString::fromUtf8(p.readAllStandardError());
  EXPECT_TRUE(
      said.contains("ledboard: Qt's platform plugin does not start on the display :4077: "
                    "Could not find the Qt platform plugin \"nosuchplatform\""))
      << said.toStdString();
}

}  // namespace
}  // namespace ledboard::testing

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
