// Commands from outside a running board on a private session bus: `ledboard send`, notices,
// pauses and resumes, the state, bad input, a flood of sets and an end while calls arrive.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <iostream>
#include <map>
#include <thread>

#include "e2e/outside_checks.h"
#include "e2e/panel_checks.h"
#include "e2e/private_bus.h"
#include "e2e/x_session.h"

namespace ledboard::testing {
namespace {

constexpr char kService[] = "org.kestrine.LedBoard1";
constexpr char kPath[] = "/org/kestrine/LedBoard1";
constexpr char kInterface[] = "org.kestrine.LedBoard1";

// A file not there reads as "(none)".
QByteArray FileText(const QString& path) { return testing::FileText(path, "(none)"); }

class ControlE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.started()) << x.error().toStdString();
    ASSERT_TRUE(bus.started()) << "no private session bus";
    connection = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(bus.address(), "control-test"));
    ASSERT_TRUE(connection->isConnected());
    x.WriteEmptyMessages();
  }
  void TearDown() override {
    connection.reset();
    QDBusConnection::disconnectFromBus("control-test");
  }
  void StartBoard(const QString& settings) {
    x.WriteSettings("[Data]\nStart=0\n" + settings);
    ASSERT_TRUE(x.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}));
    ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
    // The name is asked for without waiting; the board is ready once it holds it and has
    // started its mode.
    QDeadlineTimer deadline(15000);
    while (Property("Mode").isEmpty() || !CommandWorks()) {
      ASSERT_FALSE(deadline.hasExpired()) << x.BoardReport().toStdString();
      QThread::msleep(50);
    }
  }
  bool CommandWorks() { return Call("Resume").type() == QDBusMessage::ReplyMessage; }
  // `ledboard ARGS`, on the private bus, with input on standard input.
  Ran Ledboard(const QStringList& args, const QByteArray& input = {}) {
    return RunLedboard(bus.address(), args, input);
  }
  QDBusMessage Call(const QString& method, const QList<QVariant>& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(args);
    return connection->call(call, QDBus::Block, 10000);
  }
  QString Property(const QString& name) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Properties", "Get");
    call << QString(kInterface) << name;
    const QDBusMessage reply = connection->call(call, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
  }
  QJsonObject Status() {
    const Ran ran = Ledboard({"status"});
    EXPECT_EQ(ran.exit, 0) << ran.err.toStdString();
    return QJsonDocument::fromJson(ran.out).object();
  }
  QString BoardFile(const QString& name) { return x.Path("board/" + name); }

  XSession x;
  PrivateBus bus;
  std::unique_ptr<QDBusConnection> connection;
};

TEST_F(ControlE2eTest, ASendGoesThroughTheRunningBoardAndShowsAtItsNextPass) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=10\nsplitspeed=10\n"));
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 1500);
  ASSERT_FALSE(found) << "every message is empty so far";
  const Ran sent = Ledboard({"send", "--folder", x.Path("board"), "2", "IIIIIIII"});
  EXPECT_EQ(sent.exit, 0) << sent.err.toStdString();
  EXPECT_EQ(FileText(BoardFile("comment2.txt")), "IIIIIIII");
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  EXPECT_TRUE(found) << "the sent message never showed; " << x.BoardReport().toStdString();
  // A refusal comes from the board itself: its journal says so, and its state.
  const Ran refused = Ledboard({"send", "--folder", x.Path("board"), "2", QString(3000, 'x')});
  EXPECT_EQ(refused.exit, 2);
  EXPECT_TRUE(refused.err.contains("too large")) << refused.err.toStdString();
  EXPECT_EQ(FileText(BoardFile("comment2.txt")), "IIIIIIII");
  EXPECT_TRUE(
      FileText(x.Path("board.log")).contains("set comment 2 refused: the text is too large"))
      << x.BoardReport().toStdString();
  EXPECT_TRUE(Status()["last_problem"].toString().startsWith("set comment 2 refused"));
}

TEST_F(ControlE2eTest, ANoticeShowsOnceAsTheNextMessageAndTheRotationGoesOnFromThere) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=15\nsplitspeed=15\n"));
  // Wait for a standard message to start, then send the notice while it scrolls.
  QDeadlineTimer deadline(20000);
  while (!Property("CurrentMessage").startsWith("comment") && !deadline.hasExpired()) {
    QThread::msleep(10);
  }
  const QString interrupted = Property("CurrentMessage");
  ASSERT_TRUE(interrupted.startsWith("comment")) << interrupted.toStdString();
  const Ran notified = Ledboard({"notify", "ピンポン IIIIIIII"});
  ASSERT_EQ(notified.exit, 0) << notified.err.toStdString();
  QStringList seen;
  bool lit = false;
  QElapsedTimer time;
  time.start();
  while (seen.size() < 4 && time.elapsed() < 30000) {
    const QString now = Property("CurrentMessage");
    if (seen.isEmpty() || seen.last() != now) seen << now;
    if (now == "notice" && !lit) lit = LeftmostLit(x.Shot(), kBlue) >= 0;
    QThread::msleep(5);
  }
  const QString number = interrupted.mid(7);
  // Every message file is empty: what lights the panel is the notice.
  EXPECT_EQ(seen, (QStringList{interrupted, "notice", "split" + number,
                               "comment" + QString::number(number.toInt() % 10 + 1)}))
      << seen.join(", ").toStdString();
  EXPECT_TRUE(lit) << "the notice never lit the panel";
}

TEST_F(ControlE2eTest, PauseStandsTheBoardStillWithoutTheSettingsAndResumeLetsItGo) {
  x.WriteFile("comment1.txt", QByteArray(40, 'I'));
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=60\nsplitspeed=10\n"));
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  ASSERT_TRUE(found);
  // What the board says of its state on the bus, as a desktop tool would hear it.
  QProcess monitor;
  monitor.start("dbus-monitor",
                {"--address", bus.address(), "type='signal',path='/org/kestrine/LedBoard1'"});
  ASSERT_TRUE(monitor.waitForStarted());
  QThread::msleep(300);
  EXPECT_EQ(Ledboard({"pause"}).exit, 0);
  EXPECT_TRUE(Status()["paused"].toBool());
  QByteArray heard;
  QDeadlineTimer quiet(5000);
  while (!(heard.contains("member=StateChanged") && heard.contains("Paused")) &&
         !quiet.hasExpired()) {
    monitor.waitForReadyRead(100);
    heard += monitor.readAllStandardOutput();
  }
  EXPECT_TRUE(heard.contains("member=StateChanged")) << heard.toStdString();
  EXPECT_TRUE(heard.contains("member=PropertiesChanged") && heard.contains("\"Paused\""))
      << heard.toStdString();
  monitor.kill();
  monitor.waitForFinished();
  const PanelDots held = x.Shot();
  QThread::msleep(800);
  EXPECT_TRUE(RowsEqual(held, x.Shot(), 0, 31)) << "the panel moved while paused";
  EXPECT_FALSE(x.WaitForWindow("^設定$", 300)) << "a pause from outside opened the settings";
  EXPECT_EQ(Ledboard({"resume"}).exit, 0);
  const QJsonObject status = Status();
  EXPECT_FALSE(status["paused"].toBool());
  EXPECT_EQ(status["mode"].toString(), "normal");
  x.WaitForPanel([&](const PanelDots& d) { return !RowsEqual(held, d, 0, 31); }, &found, 5000);
  EXPECT_TRUE(found) << "the panel stood still after the resume";
}

TEST_F(ControlE2eTest, BadInputGetsAClearErrorAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=10\nsplitspeed=10\n"));
  x.WriteFile("comment3.txt", "kept");
  const QString folder = x.Path("board");
  struct Case {
    QStringList args;
    QByteArray input;
    int exit;
    QByteArray says;
  };
  const Case cases[] = {
      {{"send", "--folder", folder, "3", QString(100 * 1024, 'x')}, {}, 2, "too large"},
      {{"send", "--folder", folder, "3", "-"}, "caf\xC3", 2, "not valid UTF-8"},
      {{"send", "--folder", folder, "3", "-"}, QByteArray("a\0b", 3), 2, "(U+0000)"},
      {{"send", "--folder", folder, "3", "bell\a"}, {}, 2, "(U+0007)"},
      {{"send", "--folder", folder, "0", "x"}, {}, 2, "1 to 10"},
      {{"send", "--folder", folder, "11", "x"}, {}, 2, "1 to 10"},
      {{"send", "--folder", folder, "x", "x"}, {}, 2, "1 to 10"},
      {{"notify", ""}, {}, 2, "a notice needs a text"},
      {{"pause", "now"}, {}, 2, "pause takes no text"},
  };
  for (const Case& c : cases) {
    const Ran ran = Ledboard(c.args, c.input);
    EXPECT_EQ(ran.exit, c.exit) << c.args.join(' ').left(60).toStdString();
    EXPECT_TRUE(ran.err.contains(c.says)) << ran.err.toStdString();
    EXPECT_EQ(ran.err.count('\n'), 1) << ran.err.toStdString();
    EXPECT_EQ(FileText(BoardFile("comment3.txt")), "kept");
  }
  // On the bus: an unknown kind, numbers out of range, arguments of the wrong types.
  const std::pair<QList<QVariant>, QString> calls[] = {
      {{"footer", 1u, "x"}, "org.kestrine.LedBoard1.Error.Refused"},
      {{"comment", 0u, "x"}, "org.kestrine.LedBoard1.Error.Refused"},
      {{"comment", 4294967295u, "x"}, "org.kestrine.LedBoard1.Error.Refused"},
      {{"comment", "3", "x"}, "org.freedesktop.DBus.Error.InvalidArgs"},
  };
  for (const auto& [args, error] : calls) {
    const QDBusMessage reply = Call("SetMessage", args);
    EXPECT_EQ(reply.errorName(), error) << reply.errorMessage().toStdString();
    EXPECT_FALSE(reply.errorMessage().isEmpty());
  }
  EXPECT_EQ(FileText(BoardFile("comment3.txt")), "kept");
  // A file that cannot be written (a folder stands at its name): the reason, and nothing else
  // changes. An empty text is an empty message.
  ASSERT_TRUE(QFile::remove(BoardFile("headline5.txt")));
  ASSERT_TRUE(QDir(x.Path("board")).mkpath("headline5.txt"));
  const Ran blocked = Ledboard({"send", "--folder", folder, "--headline", "5", "x"});
  EXPECT_EQ(blocked.exit, 2);
  EXPECT_TRUE(blocked.err.contains("cannot write")) << blocked.err.toStdString();
  EXPECT_EQ(Ledboard({"send", "--folder", folder, "3", ""}).exit, 0);
  EXPECT_EQ(FileText(BoardFile("comment3.txt")), "");
  // The board lives on and answers.
  EXPECT_EQ(Status()["mode"].toString(), "normal");
}

TEST_F(ControlE2eTest, CommandsWithoutABoardSaySoAndSendWritesTheFileItself) {
  for (const QStringList& args :
       {QStringList{"status"}, QStringList{"pause"}, QStringList{"notify", "x"}}) {
    const Ran ran = Ledboard(args);
    EXPECT_EQ(ran.exit, 1) << args.join(' ').toStdString();
    EXPECT_EQ(ran.err, "ledboard: no board is running\n");
  }
  EXPECT_EQ(Ledboard({"send", "--folder", x.Path("board"), "4", "direct"}).exit, 0);
  EXPECT_EQ(FileText(BoardFile("comment4.txt")), "direct");
}

// Two boards on one bus: the second takes a name of its own, and `send` finds each by the
// folder it serves.
TEST_F(ControlE2eTest, ASecondBoardTakesAnInstanceNameAndSendFindsEachByItsFolder) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=10\nsplitspeed=10\n"));
  XSession y;
  ASSERT_TRUE(y.started()) << y.error().toStdString();
  y.WriteEmptyMessages();
  y.WriteSettings("[Data]\nStart=0\n");
  ASSERT_TRUE(y.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", bus.address()}}));
  const QString instance = QString(kService) + ".instance" + QString::number(y.BoardPid());
  QDeadlineTimer deadline(20000);
  QStringList names;
  while (!deadline.hasExpired()) {
    names = connection->interface()->registeredServiceNames().value();
    if (names.contains(instance)) break;
    QThread::msleep(50);
  }
  EXPECT_TRUE(names.contains(instance)) << names.join(' ').toStdString();
  // The board says so once the name's answer has reached it, a moment after the bus knows.
  QDeadlineTimer said(5000);
  while (!FileText(y.Path("board.log")).contains("this one is " + instance.toUtf8()) &&
         !said.hasExpired()) {
    QThread::msleep(20);
  }
  EXPECT_TRUE(FileText(y.Path("board.log")).contains("this one is " + instance.toUtf8()))
      << y.BoardReport().toStdString();
  EXPECT_EQ(Ledboard({"send", "--folder", y.Path("board"), "1", "there"}).exit, 0);
  EXPECT_EQ(FileText(y.Path("board/comment1.txt")), "there");
  EXPECT_EQ(Ledboard({"send", "--folder", x.Path("board"), "1", "here"}).exit, 0);
  EXPECT_EQ(FileText(BoardFile("comment1.txt")), "here");
  y.Terminate();
  EXPECT_EQ(y.WaitForExit(), 0) << y.BoardReport().toStdString();
}

// Sets as fast as the bus takes them, with a reader that never sees half a file, and a panel
// that keeps moving; then the last text is the file's. The seconds can be shortened with
// LEDBOARD_E2E_FLOOD_SECONDS.
TEST_F(ControlE2eTest, AFloodOfSetsKeepsThePanelMovingTearsNoFileAndTheLastTextWins) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=10\nsplitspeed=10\n"));
  const int seconds = qEnvironmentVariableIntValue("LEDBOARD_E2E_FLOOD_SECONDS") > 0
                          ? qEnvironmentVariableIntValue("LEDBOARD_E2E_FLOOD_SECONDS")
                          : 10;
  const QString file = BoardFile("comment5.txt");
  std::atomic<bool> flooding{true};
  std::atomic<int> torn{0};
  std::atomic<int> reads{0};
  std::thread reader([&] {
    while (flooding) {
      const QByteArray text = FileText(file);
      // Each text is "flood" and a number: anything else is half a file.
      if (text != "(none)" && text != "" && !(text.startsWith("flood") && text.endsWith(";"))) {
        ++torn;
      }
      ++reads;
    }
  });
  auto rss = [&] { return ResidentKb(x.BoardPid()); };

  QStringList seen;
  long rssAfterOneSecond = 0;
  int sent = 0;
  QElapsedTimer time;
  time.start();
  QString last;
  while (time.elapsed() < seconds * 1000) {
    // 10,000 calls a second, in steps of 10 a millisecond; the answers are not waited for.
    const qint64 due = time.elapsed() * 10;
    while (sent < due) {
      last = QString("flood%1;").arg(sent++);
      QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, "SetMessage");
      call << QString("comment") << 5u << last;
      call.setAutoStartService(false);
      connection->asyncCall(call);
    }
    if (sent % 1000 < 10) {
      const QString now = Property("CurrentMessage");
      if (!now.isEmpty() && (seen.isEmpty() || seen.last() != now)) seen << now;
    }
    if (rssAfterOneSecond == 0 && time.elapsed() > 1000) rssAfterOneSecond = rss();
    QThread::usleep(500);
  }
  // The last call's answer comes after every earlier one (the board answers in order).
  const QDBusMessage final = Call("SetMessage", {QString("comment"), 5u, last});
  flooding = false;
  reader.join();
  EXPECT_EQ(final.type(), QDBusMessage::ReplyMessage) << final.errorMessage().toStdString();
  EXPECT_EQ(FileText(file), last.toUtf8());
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_GT(reads, 100);
  // Empty messages pass in about half a second each at this speed.
  EXPECT_GE(seen.size(), seconds) << seen.join(", ").toStdString();
  const long rssAtEnd = rss();
  EXPECT_LT(rssAtEnd - rssAfterOneSecond, 32 * 1024)
      << "kB: " << rssAfterOneSecond << " after a second, " << rssAtEnd << " at the end";
  std::cerr << sent << " sets in " << seconds << " s; " << seen.size() << " messages passed\n";
}

TEST_F(ControlE2eTest, SigtermWhileCallsArriveEndsTheBoardInOrder) {
  ASSERT_NO_FATAL_FAILURE(StartBoard("commentspeed=10\nsplitspeed=10\n"));
  for (int i = 0; i < 2000; ++i) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       i % 2 ? "SetMessage" : "Notify");
    if (i % 2) {
      call << QString("comment") << 6u << QString("call%1").arg(i);
    } else {
      call << QString("n%1").arg(i);
    }
    connection->asyncCall(call);
    if (i == 1000) x.Terminate();
  }
  EXPECT_EQ(x.WaitForExit(10000), 0) << x.BoardReport().toStdString();
  const QByteArray text = FileText(BoardFile("comment6.txt"));
  EXPECT_TRUE(text.isEmpty() || text.startsWith("call")) << text.toStdString();
}

// The bus daemons (and dbus-launch, which starts one) that a client of this X display started:
// they have the display in their environment. Other tests' buses, running beside this one, do
// not count.
QStringList SessionBusDaemonsOf(const QString& display) {
  QStringList found;
  const QByteArray wanted = "DISPLAY=" + display.toUtf8();
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
    if (pid.toInt() <= 0) continue;
    const QByteArray comm = FileText("/proc/" + pid + "/comm").trimmed();
    if (comm != "dbus-daemon" && comm != "dbus-launch") continue;
    if (FileText("/proc/" + pid + "/environ").split('\0').contains(wanted)) found << pid;
  }
  return found;
}

// Without a session bus the board runs as before, and says so once; it starts no bus of its
// own (the D-Bus library would, through dbus-launch's X11 autolaunch, and that bus would
// outlive the board).
TEST(ControlNoBusE2eTest, WithoutASessionBusTheBoardRunsAndSaysSoOnce) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", "IIIIIIII");
  x.WriteSettings("[Data]\nStart=0\ncommentspeed=10\n");
  ASSERT_TRUE(
      x.StartBoardWith({}, {{"DBUS_SESSION_BUS_ADDRESS", ""}, {"XDG_RUNTIME_DIR", x.Path("run")}}));
  ASSERT_TRUE(x.WaitForWindow("^ledboard$", 30000)) << x.BoardReport().toStdString();
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  EXPECT_TRUE(found);
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(), 0);
  const QByteArray log = FileText(x.Path("board.log"));
  EXPECT_EQ(log.count("no session bus"), 1) << log.toStdString();
  EXPECT_EQ(SessionBusDaemonsOf(x.XDisplay()), QStringList()) << "a session bus was started";
}

}  // namespace
}  // namespace ledboard::testing
