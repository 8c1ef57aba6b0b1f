// The board against what its surroundings do to it: a shared folder whose directories and links
// are swapped while it reads, a session bus or screen saver that hangs, and signals that come
// while it starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <thread>

#include "e2e/panel_checks.h"
#include "e2e/private_bus.h"
#include "e2e/x_session.h"

namespace ledboard::testing {
namespace {

QByteArray FileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList MessageNames() {
  QStringList names;
  for (int n = 1; n <= 10; ++n) {
    names << QString("comment%1.txt").arg(n) << QString("headline%1.txt").arg(n)
          << QString("comment_split%1.txt").arg(n);
  }
  return names;
}

// How long the folder race runs: a minute unless LEDBOARD_E2E_RACE_SECONDS says otherwise.
int RaceSeconds() {
  bool ok = false;
  const int seconds = qEnvironmentVariableIntValue("LEDBOARD_E2E_RACE_SECONDS", &ok);
  return ok && seconds > 0 ? seconds : 60;
}

// Every message file is a link into a directory of the folder, which a thread keeps swapping with
// a link to a directory outside it whose files are too large. Had the board ever opened one of
// them, its journal would say "too large"; it says only that links lead out of the folder.
TEST(SharedFolderE2eTest, ADirectorySwappedForALinkOutNeverShowsAFileFromOutside) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  const QString board = x.Path("board");
  QDir().mkpath(board + "/sub");
  QDir().mkpath(x.Path("outside"));
  for (const QString& name : MessageNames()) {
    QFile inside(board + "/sub/" + name);
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write(name.startsWith("comment1.") ? "IIII" : "");
    inside.close();
    QFile outside(x.Path("outside/" + name));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(QByteArray(7000, 'x'));
    outside.close();
    ASSERT_TRUE(QFile::link("sub/" + name, board + "/" + name));
  }
  ASSERT_TRUE(QFile::link(x.Path("outside"), board + "/swap"));
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=10\nsplitspeed=10\n");
  ASSERT_TRUE(x.StartBoardWith({"--unattended"}, {}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  const QByteArray sub = QFile::encodeName(board + "/sub");
  const QByteArray swap = QFile::encodeName(board + "/swap");
  std::atomic<long> swaps{0};
  {
    std::jthread swapper([&](std::stop_token stop) {
      while (!stop.stop_requested()) {
        if (::renameat2(AT_FDCWD, sub.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE) ==
            0) {
          ++swaps;
        }
      }
    });
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < RaceSeconds() * 1000LL) {
      ASSERT_TRUE(x.WaitForNoWindow("^(エラー発生！|電光掲示板)$", 1000));
    }
  }
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(), 0) << x.BoardReport().toStdString();
  const QByteArray log = FileText(x.Path("board.log"));
  EXPECT_GT(swaps.load(), 1000);
  EXPECT_FALSE(log.contains("too large")) << log.right(2000).toStdString();
  EXPECT_TRUE(log.contains("a link out of the folder")) << "the race was never met";
}

// A folder given as a link is read wherever the link leads now: a deployment's "current" swapped
// to a new version shows the new one, and the old one may go.
TEST(SharedFolderE2eTest, AFolderLinkSwappedToAnotherFolderIsFollowed) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  for (const QString version : {"v1", "v2"}) {
    QDir().mkpath(x.Path(version));
    for (const QString& name : MessageNames()) {
      QFile f(x.Path(version + "/" + name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      if (version == QString("v2") && name == "comment1.txt") f.write("IIIIIIII");
    }
  }
  ASSERT_TRUE(QFile::link("v1", x.Path("current")));
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=10\nsplitspeed=10\n");
  ASSERT_TRUE(x.StartBoardWith({"--unattended", x.Path("current")}, {}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 3000);
  EXPECT_FALSE(found) << "v1 holds no lit text";
  ASSERT_TRUE(QFile::link("v2", x.Path("next")));
  ASSERT_EQ(::rename(QFile::encodeName(x.Path("next")).constData(),
                     QFile::encodeName(x.Path("current")).constData()),
            0);
  ASSERT_TRUE(QDir(x.Path("v1")).removeRecursively());
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  EXPECT_TRUE(found) << "v2's message never showed; " << x.BoardReport().toStdString();
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(), 0);
  EXPECT_FALSE(FileText(x.Path("board.log")).contains("missing"))
      << FileText(x.Path("board.log")).toStdString();
}

// What a hung bus or screen saver must not hold up: the first lit panel within a few seconds and
// the end on SIGTERM within a second (a blocking call would wait 25 s).
void ExpectAPromptStartAndEnd(XSession& x, const std::function<void()>& whileRunning = {}) {
  QElapsedTimer took;
  took.start();
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 15000);
  ASSERT_TRUE(found) << "no message within 15 s; " << x.BoardReport().toStdString();
  EXPECT_LT(took.elapsed(), 10000) << "the first message came after " << took.elapsed() << " ms";
  if (whileRunning) whileRunning();
  took.restart();
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(5000), 0) << x.BoardReport().toStdString();
  EXPECT_LE(took.elapsed(), 1000) << "the end took " << took.elapsed() << " ms";
}

enum class Hung { kScreenSaver, kDaemonAtStart, kDaemonWhileRunning };

class HungBusE2eTest : public ::testing::TestWithParam<Hung> {};

TEST_P(HungBusE2eTest, HoldsUpNeitherThePaintNorTheEnd) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  PrivateBus bus;
  ASSERT_TRUE(bus.started()) << "no private session bus";
  ASSERT_TRUE(bus.StartScreenSaver());
  if (GetParam() == Hung::kScreenSaver) bus.StopScreenSaver();
  if (GetParam() == Hung::kDaemonAtStart) bus.StopDaemon();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "IIIIIIII");
  x.WriteSettings("[Data]\nStart=0\n");
  ASSERT_TRUE(x.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}));
  ExpectAPromptStartAndEnd(x, [&] {
    if (GetParam() == Hung::kDaemonWhileRunning) {
      ASSERT_TRUE(bus.ScreenSaverSaid("Inhibit ledboard\n"));
      bus.StopDaemon();
    }
  });
  if (GetParam() == Hung::kDaemonAtStart) {
    EXPECT_TRUE(FileText(x.Path("board.log")).contains("does not answer"))
        << x.BoardReport().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HungBusE2eTest,
                         ::testing::Values(Hung::kScreenSaver, Hung::kDaemonAtStart,
                                           Hung::kDaemonWhileRunning),
                         [](const auto& info) {
                           switch (info.param) {
                             case Hung::kScreenSaver:
                               return std::string("AStoppedScreenSaver");
                             case Hung::kDaemonAtStart:
                               return std::string("ADaemonStoppedBeforeTheStart");
                             case Hung::kDaemonWhileRunning:
                               return std::string("ADaemonStoppedWhileItRuns");
                           }
                           return std::string();
                         });

// A desktop whose screen saver starts after the board (a session still coming up) gets the hold
// as soon as its service appears.
TEST(ScreenKeeperE2eTest, AScreenSaverThatAppearsLaterGetsTheHold) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  PrivateBus bus;
  ASSERT_TRUE(bus.started()) << "no private session bus";
  x.WriteEmptyMessages();
  x.WriteSettings("[Data]\nStart=0\n");
  ASSERT_TRUE(x.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  ASSERT_TRUE(bus.StartScreenSaver());
  EXPECT_TRUE(bus.ScreenSaverSaid("Inhibit ledboard\n")) << bus.ScreenSaverOutput().toStdString();
  // The answer reaches the board's event loop a moment after the stand-in sent it; a board
  // ended before that holds no cookie to give back (the service drops a departed caller's
  // holds itself).
  x.WaitForWindow("^no such window$", 500);
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(), 0);
  EXPECT_TRUE(bus.ScreenSaverSaid("UnInhibit 7\n")) << bus.ScreenSaverOutput().toStdString();
}

// Whether the process catches SIGTERM now (its SigCgt mask in /proc).
bool CatchesSigterm(qint64 pid) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:")) {
      return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1) & 1) != 0;
    }
  }
  return false;
}

// SIGTERM at any moment of the start, from the moment the board catches it on (the first line
// of its main; the libraries are loaded and start themselves before that), ends it in order with
// code 0.
TEST(EarlySignalE2eTest, ASigtermWhileTheBoardStartsEndsItWithZero) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteSettings("[Data]\nStart=0\n");
  for (int ms = 0; ms <= 100; ms += 10) {
    ASSERT_TRUE(x.StartBoardWith({}, {{"ASAN_OPTIONS", "detect_leaks=0"}}));
    QElapsedTimer polled;
    polled.start();
    while (!CatchesSigterm(x.BoardPid()) && polled.elapsed() < 10000) {
    }
    QThread::msleep(static_cast<unsigned long>(ms));  // the moment under test, not a wait
    x.Terminate();
    EXPECT_EQ(x.WaitForExit(), 0) << "SIGTERM " << ms << " ms after the handlers; "
                                  << x.BoardReport().toStdString();
  }
}

// A second signal ends the board at once, whatever holds up the first: here an X server that
// has stopped answering, on which the orderly end may wait.
TEST(EarlySignalE2eTest, ASecondSignalEndsTheBoardAtOnce) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "IIIIIIII");
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=10\n");
  ASSERT_TRUE(x.StartBoardWith({}, {{"ASAN_OPTIONS", "detect_leaks=0"}}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  const auto server = static_cast<pid_t>(x.ServerPid());
  ::kill(server, SIGSTOP);
  x.Terminate();
  x.WaitForExit(500);  // it may still end in order
  QElapsedTimer took;
  took.start();
  x.Terminate();
  x.WaitForExit(2000);
  const bool ended = !x.BoardReport().contains("is running");
  ::kill(server, SIGCONT);
  EXPECT_TRUE(ended) << "still running " << took.elapsed() << " ms after the second SIGTERM";
}

}  // namespace
}  // namespace ledboard::testing
