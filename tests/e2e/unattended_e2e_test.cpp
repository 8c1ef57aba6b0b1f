// A board that runs with nobody at it: it ends at once from whatever it shows, asks nobody
// when started unattended, and keeps the screen on.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <functional>
#include <map>

#include "e2e/outside_checks.h"
#include "e2e/panel_checks.h"
#include "e2e/private_bus.h"
#include "e2e/x_session.h"

namespace ledboard::testing {
namespace {

// What the board shows when SIGTERM comes: its settings, what the test then does, and the
// window that must be up.
struct EndCase {
  const char* name;
  const char* settings;
  std::function<void(XSession&)> prepare;  // files, before the start
  std::function<void(XSession&)> act;      // after the board's window is up
  const char* window;                      // the title that is up when SIGTERM comes
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// Tab from the settings dialog's first edit to its n-th control, then the space bar.
std::function<void(XSession&)> SettingsButton(int tabs) {
  return [tabs](XSession& x) {
    // A click that comes before the board has started its mode only starts the schedule's
    // scroll; the next one then opens the settings.
    bool shown = false;
    for (int click = 0; click < 3 && !shown; ++click) {
      x.Click(1);
      shown = x.WaitForWindow("^設定$", 5000);
    }
    ASSERT_TRUE(shown) << "no settings dialog";
    for (int i = 0; i < tabs; ++i) x.Key("Tab");
    x.Key("space");
  };
}

class EndE2eTest : public ::testing::TestWithParam<EndCase> {};

// SIGTERM ends the board with code 0 within 300 ms from every state, and nothing else opens.
TEST_P(EndE2eTest, SigtermEndsTheBoardAtOnce) {
  const EndCase& c = GetParam();
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "IIII");
  if (c.prepare) c.prepare(x);
  x.WriteSettings(QString("[Data]\n") + c.settings);
  // The sanitizer's leak check at exit is not part of the board's own end.
  ASSERT_TRUE(x.StartBoardWith(
      {}, {{"PATH", x.Path("bin") + ":" + qgetenv("PATH")}, {"ASAN_OPTIONS", "detect_leaks=0"}}));
  if (c.act) {
    ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
    ASSERT_NO_FATAL_FAILURE(c.act(x));
  }
  ASSERT_TRUE(x.WaitForWindow(c.window, 30000))
      << "not shown: " << c.window << "; " << x.BoardReport().toStdString();
  QElapsedTimer took;
  took.start();
  x.Terminate();
  const int code = x.WaitForExit(5000);
  const qint64 ms = took.elapsed();
  EXPECT_EQ(code, 0) << x.BoardReport().toStdString();
  EXPECT_LE(ms, 300) << "the end took " << ms << " ms";
  // Nothing is said on the way out; the start says that the session runs no bus.
  QByteArray said = FileText(x.Path("board.log"));
  said.replace("ledboard: no session bus; the board runs without its bus interface\n", "");
  EXPECT_EQ(said.count("ledboard:"), 0) << said.toStdString();
}

const EndCase kEndCases[] = {
    {"AWorkersBoxWithTheNextLoadFailingToo", "Start=0\n",
     [](XSession& x) {
       QFile::remove(x.Path("board/headline1.txt"));
       QFile::remove(x.Path("board/headline2.txt"));
       x.WriteFile("comment1.txt", "");
     },
     nullptr, "^エラー発生！$"},
    {"TheExitQuestion", "Start=0\n", nullptr, [](XSession& x) { x.Click(3); }, "^終了確認$"},
    {"TheModeQuestion", "Start=1\n", nullptr, nullptr, "^モード選択$"},
    {"TheSettings", "Start=0\n", nullptr, [](XSession& x) { x.Click(1); }, "^設定$"},
    {"TheColourDialog", "Start=0\n", nullptr, SettingsButton(4), "^カラー選択$"},
    {"TheFontDialog", "Start=0\n", nullptr, SettingsButton(7), "^フォント$"},
    {"TheScheduleDialog", "Start=0\nSchedule=1\n", nullptr, SettingsButton(14), "^時刻"},
    {"TheFontRepromptOfAFontTooLarge", "Start=0\n[Font32]\nlfHeight=-48\n", nullptr, nullptr,
     "^電光掲示板$"},
    {"AnEditorStartedByTheEditButton", "Start=0\n",
     [](XSession& x) {
       // An xdg-open that stays, as the generic one does while its editor is open.
       QDir().mkpath(x.Path("bin"));
       QFile opener(x.Path("bin/xdg-open"));
       ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
       opener.write(QString("#!/bin/sh\necho \"$1\" > '%1'\nexec sleep 30\n")
                        .arg(x.Path("opened"))
                        .toUtf8());
       opener.close();
       opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
     },
     [](XSession& x) {
       SettingsButton(16)(x);  // 編集 of the standard message
       for (int i = 0; i < 100 && FileText(x.Path("opened")).isEmpty(); ++i) {
         x.WaitForWindow("^no such window$", 100);
       }
       ASSERT_FALSE(FileText(x.Path("opened")).isEmpty()) << "no editor started";
     },
     "^設定$"},
};

INSTANTIATE_TEST_SUITE_P(States, EndE2eTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Unattended, missing and too large files are lines on stderr, once each, and the board
// scrolls on with no window of its own but the board.
TEST(UnattendedE2eTest, FileFaultsAreStderrLinesAndTheBoardScrollsOn) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "IIIIIIII");
  QFile::remove(x.Path("board/headline1.txt"));
  x.WriteFile("comment_split1.txt", QByteArray(7000, 'x'));
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=10\nsplitspeed=10\n");
  ASSERT_TRUE(x.StartBoardWith({"--unattended"}, {}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  // Two rounds of message 1, the faults among them.
  bool found = false;
  for (int round = 0; round < 2; ++round) {
    x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
    ASSERT_TRUE(found) << "no message " << round << "; " << x.BoardReport().toStdString();
    x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) < 0; }, &found, 20000);
  }
  EXPECT_FALSE(x.WaitForWindow("^(エラー発生！|電光掲示板)$", 300)) << "a box came up";
  const QByteArray log = FileText(x.Path("board.log"));
  const QByteArray folder = x.Path("board").toUtf8();
  EXPECT_EQ(
      log.count("ledboard: " + folder + ": headline1.txt: missing: No such file or directory\n"), 1)
      << log.toStdString();
  EXPECT_EQ(log.count("ledboard: " + folder +
                      ": comment_split1.txt: too large: 7000 bytes, more than any message of "
                      "2047 bytes takes\n"),
            1)
      << log.toStdString();
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(), 0);
}

// The user folder gets the samples when it is made, and never again: what the user deleted
// stays deleted at the next start.
TEST(UnattendedE2eTest, SamplesTheUserDeletedStayDeleted) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteSettings("[Data]\nStart=0\n");
  const std::map<QString, QString> env = x.UserFolderEnvironment();
  const QString sample = x.Path("home/Documents/ledboard/comment1.txt");
  ASSERT_TRUE(x.StartBoardWith({"--user-folder", "--unattended"}, env));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  x.Terminate();
  ASSERT_EQ(x.WaitForExit(), 0);
  ASSERT_TRUE(QFile::exists(sample));
  ASSERT_TRUE(QFile::remove(sample));
  ASSERT_TRUE(x.StartBoardWith({"--user-folder", "--unattended"}, env));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  x.Terminate();
  ASSERT_EQ(x.WaitForExit(), 0);
  EXPECT_FALSE(QFile::exists(sample)) << "the deleted sample came back";
}

// The X server's screen saver blanks an idle screen after its time; while the board runs it
// does not, unless --allow-blanking lets it. (The server lifts a client's hold when the client
// goes, however it ends.)
TEST(ScreenKeeperE2eTest, TheXScreenSaverStaysOffWhileTheBoardRuns) {
  for (const bool allowed : {false, true}) {
    XSession x;
    ASSERT_TRUE(x.started()) << x.error().toStdString();
    x.WriteEmptyMessages();
    x.WriteSettings("[Data]\nStart=0\n");
    ASSERT_TRUE(x.StartBoardWith(allowed ? QStringList{"--allow-blanking"} : QStringList{}, {}));
    ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
    ASSERT_TRUE(x.SetScreenSaverSeconds(1));
    // Polled up to three seconds: three times the screen saver's time.
    bool blanked = false;
    for (int i = 0; i < 30 && !blanked; ++i) {
      blanked = x.ScreenSaverOn();
      if (!blanked) x.WaitForWindow("^no such window$", 100);
    }
    EXPECT_EQ(blanked, allowed) << (allowed ? "never blanked" : "blanked while the board ran");
    x.Terminate();
    EXPECT_EQ(x.WaitForExit(), 0) << x.BoardReport().toStdString();
  }
}

// Where a desktop offers org.freedesktop.ScreenSaver, the board holds its screen saver off
// while it runs and lets go when it ends (a stand-in on a private session bus).
TEST(ScreenKeeperE2eTest, TheDesktopsScreenSaverIsHeldOffAndReleased) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  PrivateBus bus;
  ASSERT_TRUE(bus.started()) << "no private session bus";
  ASSERT_TRUE(bus.StartScreenSaver()) << "the stand-in did not start";
  x.WriteEmptyMessages();
  x.WriteSettings("[Data]\nStart=0\n");
  ASSERT_TRUE(x.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  EXPECT_TRUE(bus.ScreenSaverSaid("Inhibit ledboard\n")) << bus.ScreenSaverOutput().toStdString();
  // The answer reaches the board's event loop a moment after the stand-in sent it; a board
  // ended before that holds no cookie to give back (the service drops a departed caller's
  // holds itself).
  x.WaitForWindow("^no such window$", 500);
  EXPECT_FALSE(bus.ScreenSaverOutput().contains("UnInhibit"));
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(), 0);
  EXPECT_TRUE(bus.ScreenSaverSaid("UnInhibit 7\n")) << bus.ScreenSaverOutput().toStdString();
}

}  // namespace
}  // namespace ledboard::testing
