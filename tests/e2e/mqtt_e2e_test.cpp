// Boards on a real mosquitto of the test's own (127.0.0.1, a free port): sets from a board's
// topics and the group's, the retained status, state and texts, the last will, Home Assistant's
// discovery, a broker that goes and comes back, TLS, passwords, bad payloads and a burst.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <functional>
#include <iostream>

#include "e2e/mqtt_broker.h"
#include "e2e/outside_checks.h"
#include "e2e/panel_checks.h"
#include "e2e/x_session.h"

namespace ledboard::testing {
namespace {

// A file not there reads as "(none)".
QByteArray FileText(const QString& path) { return testing::FileText(path, "(none)"); }

bool Eventually(const std::function<bool()>& holds, int timeoutMs = 15000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!holds()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(50);
  }
  return true;
}

// The payload of one topic in mosquitto_sub -v lines; empty when it is not there.
QByteArray PayloadOf(const QByteArray& lines, const QByteArray& topic) {
  for (const QByteArray& line : lines.split('\n')) {
    if (line.startsWith(topic + ' ')) return line.mid(topic.size() + 1);
  }
  return {};
}

// A board of this id on the broker, its messages empty, settings beside [Mqtt].
void StartBoard(XSession& session, MqttBroker& on, const QString& id, const QString& mqtt = {},
                const std::map<QString, QString>& env = {}) {
  session.WriteEmptyMessages();
  session.WriteSettings("[Data]\nStart=0\ncommentspeed=10\nsplitspeed=10\n[Mqtt]\nId=" + id + "\n" +
                        mqtt);
  ASSERT_TRUE(session.StartBoardWith({"--mqtt", on.Url()}, env));
  ASSERT_TRUE(session.WaitForWindow("^ledboard$", 30000)) << session.BoardReport().toStdString();
}
// Whether the board of this id says it is online, as the broker keeps it.
bool Online(MqttBroker& on, const QString& id) {
  return Eventually(
      [&] {
        return on.Retained("ledboard/" + id + "/status", 1) ==
               "ledboard/" + id.toUtf8() + "/status online\n";
      },
      20000);
}

class MqttE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(broker.started()) << broker.error().toStdString();
    ASSERT_TRUE(x.started()) << x.error().toStdString();
  }
  QJsonObject State(const QString& id = "front") {
    const QByteArray topic = "ledboard/" + id.toUtf8() + "/state";
    return QJsonDocument::fromJson(PayloadOf(broker.Retained(topic, 1), topic)).object();
  }
  QString BoardFile(const QString& name) { return x.Path("board/" + name); }

  MqttBroker broker;
  XSession x;
};

TEST_F(MqttE2eTest, ASetReachesTheFileAndThePanelAndTheGroupTopicReachesEveryBoard) {
  ASSERT_NO_FATAL_FAILURE(StartBoard(x, broker, "front"));
  XSession y;
  ASSERT_TRUE(y.started()) << y.error().toStdString();
  ASSERT_NO_FATAL_FAILURE(StartBoard(y, broker, "back"));
  ASSERT_TRUE(Online(broker, "front")) << x.BoardReport().toStdString();
  ASSERT_TRUE(Online(broker, "back")) << y.BoardReport().toStdString();
  EXPECT_EQ(State()["mode"].toString(), "normal");

  ASSERT_TRUE(broker.Publish({"-t", "ledboard/front/comment/2/set", "-m", "IIIIIIII"}));
  EXPECT_TRUE(Eventually([&] { return FileText(BoardFile("comment2.txt")) == "IIIIIIII"; }))
      << x.BoardReport().toStdString();
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  EXPECT_TRUE(found) << "the set message never showed";
  EXPECT_EQ(FileText(y.Path("board/comment2.txt")), "") << "a set for front reached back";

  ASSERT_TRUE(broker.Publish({"-t", "ledboard/all/headline/1/set", "-m", "全館"}));
  for (XSession* s : {&x, &y}) {
    // Shift-JIS, the stored format, where every character has a code there.
    EXPECT_TRUE(Eventually([&] {
      return FileText(s->Path("board/headline1.txt")) == "\x91S\x8A\xD9";
    })) << FileText(s->Path("board/headline1.txt")).toHex().toStdString();
  }
  // What each message holds now is kept on the broker, as UTF-8.
  EXPECT_TRUE(Eventually([&] {
    return PayloadOf(broker.Retained("ledboard/+/+/+", 1), "ledboard/back/headline/1") == "全館";
  }));
  const QByteArray texts = broker.Retained("ledboard/front/+/+", 1);
  EXPECT_EQ(PayloadOf(texts, "ledboard/front/comment/2"), "IIIIIIII") << texts.toStdString();
  EXPECT_EQ(PayloadOf(texts, "ledboard/front/headline/1"), "全館") << texts.toStdString();

  // Pause and resume, and what the state says of them.
  ASSERT_TRUE(broker.Publish({"-t", "ledboard/front/pause", "-n"}));
  EXPECT_TRUE(Eventually([&] { return State()["paused"].toBool(); }))
      << x.BoardReport().toStdString();
  ASSERT_TRUE(broker.Publish({"-t", "ledboard/all/resume", "-n"}));
  EXPECT_TRUE(Eventually([&] { return !State()["paused"].toBool(); }));
  y.Terminate();
  EXPECT_EQ(y.WaitForExit(), 0) << y.BoardReport().toStdString();
}

TEST_F(MqttE2eTest, AnOrderlyEndAndTheLastWillBothLeaveOffline) {
  ASSERT_NO_FATAL_FAILURE(StartBoard(x, broker, "front"));
  ASSERT_TRUE(Online(broker, "front")) << x.BoardReport().toStdString();
  x.Terminate();
  EXPECT_EQ(x.WaitForExit(), 0) << x.BoardReport().toStdString();
  EXPECT_EQ(broker.Retained("ledboard/front/status", 1), "ledboard/front/status offline\n");

  XSession y;
  ASSERT_TRUE(y.started()) << y.error().toStdString();
  ASSERT_NO_FATAL_FAILURE(StartBoard(y, broker, "back"));
  ASSERT_TRUE(Online(broker, "back")) << y.BoardReport().toStdString();
  ::kill(static_cast<pid_t>(y.BoardPid()), SIGKILL);
  y.WaitForExit();
  // The broker tells the world once it sees the connection gone, at once for a closed socket.
  EXPECT_TRUE(Eventually([&] {
    return broker.Retained("ledboard/back/status", 1) == "ledboard/back/status offline\n";
  }));
}

TEST_F(MqttE2eTest, DiscoveryIsRetainedAndSentAgainWhenHomeAssistantComesOnline) {
  ASSERT_NO_FATAL_FAILURE(StartBoard(x, broker, "front"));
  ASSERT_TRUE(Online(broker, "front")) << x.BoardReport().toStdString();
  QByteArray configs;
  EXPECT_TRUE(Eventually([&] {
    configs = broker.Retained("homeassistant/#", 1);
    return configs.count('\n') == 35;
  })) << configs.toStdString();
  // Every configuration is JSON of one device with the board's availability.
  for (const QByteArray& line : configs.split('\n')) {
    if (line.isEmpty()) continue;
    const QJsonObject config = QJsonDocument::fromJson(line.mid(line.indexOf(' ') + 1)).object();
    EXPECT_EQ(config["availability_topic"].toString(), "ledboard/front/status")
        << line.toStdString();
    EXPECT_EQ(config["device"].toObject()["identifiers"].toArray().first().toString(),
              "ledboard_front")
        << line.toStdString();
  }
  // A subscriber that leaves out what was retained before it came hears only the re-send.
  QProcess fresh;
  broker.Subscribe(fresh, {"-t", "homeassistant/+/+/+/config", "-R"});
  QThread::msleep(300);
  ASSERT_TRUE(broker.Publish({"-t", "homeassistant/status", "-m", "online"}));
  QByteArray heard;
  EXPECT_TRUE(Eventually([&] {
    fresh.waitForReadyRead(100);
    heard += fresh.readAllStandardOutput();
    return heard.count('\n') >= 35;
  })) << heard.toStdString();
  fresh.kill();
  fresh.waitForFinished();
}

TEST_F(MqttE2eTest, ABrokerThatGoesAndComesBackIsReconnectedToAndToldEverythingAgain) {
  ASSERT_NO_FATAL_FAILURE(StartBoard(x, broker, "front"));
  ASSERT_TRUE(Online(broker, "front")) << x.BoardReport().toStdString();
  broker.Stop();
  EXPECT_TRUE(Eventually([&] {
    return FileText(x.Path("board.log")).contains("MQTT: lost the connection to");
  })) << x.BoardReport().toStdString();
  ASSERT_TRUE(broker.Start());
  // The broker keeps nothing (no persistence): whatever is there again, the board said anew.
  EXPECT_TRUE(Online(broker, "front")) << x.BoardReport().toStdString();
  EXPECT_TRUE(Eventually([&] { return broker.Retained("homeassistant/#", 1).count('\n') == 35; }));
  EXPECT_EQ(State()["mode"].toString(), "normal");
  ASSERT_TRUE(broker.Publish({"-t", "ledboard/front/comment/1/set", "-m", "back"}));
  EXPECT_TRUE(Eventually([&] { return FileText(BoardFile("comment1.txt")) == "back"; }));
  const QByteArray log = FileText(x.Path("board.log"));
  EXPECT_EQ(log.count("MQTT: lost the connection"), 1) << log.toStdString();
  EXPECT_EQ(log.count("MQTT: connected to"), 2) << log.toStdString();
}

TEST(MqttSecurityE2eTest, TlsWithTheRightAuthorityConnectsAndAnotherAuthorityIsRefused) {
  MqttBroker broker({.user = {}, .password = {}, .tls = true});
  ASSERT_TRUE(broker.started()) << broker.error().toStdString();
  XSession good;
  XSession bad;
  ASSERT_TRUE(good.started() && bad.started());
  ASSERT_NO_FATAL_FAILURE(StartBoard(good, broker, "good", "CaFile=" + broker.CaFile() + "\n"));
  ASSERT_NO_FATAL_FAILURE(StartBoard(bad, broker, "bad", "CaFile=" + broker.OtherCaFile() + "\n"));
  EXPECT_TRUE(Eventually([&] {
    return broker.Retained("ledboard/good/status", 1) == "ledboard/good/status online\n";
  })) << good.BoardReport().toStdString();
  EXPECT_TRUE(Eventually([&] {
    return FileText(bad.Path("board.log")).contains("MQTT: cannot reach");
  })) << bad.BoardReport().toStdString();
  EXPECT_EQ(broker.Retained("ledboard/bad/#", 1), "");
  EXPECT_EQ(FileText(bad.Path("board.log")).count("MQTT:"), 1) << bad.BoardReport().toStdString();
}

// The board loads libmosquitto only when it is given a broker: a library it cannot use is one
// line on stderr, and the board runs on without MQTT.
TEST_F(MqttE2eTest, ALibraryThatCannotBeUsedIsOneLineAndTheBoardRunsOn) {
  ASSERT_NO_FATAL_FAILURE(
      StartBoard(x, broker, "front", {}, {{"LD_LIBRARY_PATH", NOT_MOSQUITTO_DIR}}));
  EXPECT_TRUE(Eventually([&] {
    return FileText(x.Path("board.log"))
        .contains(
            "MQTT: cannot load the MQTT library: libmosquitto.so.1 has no mosquitto_lib_init");
  })) << x.BoardReport().toStdString();
  x.WriteFile("comment1.txt", "IIIIIIII");
  bool found = false;
  x.WaitForPanel([](const PanelDots& d) { return LeftmostLit(d, kBlue) >= 0; }, &found, 20000);
  EXPECT_TRUE(found) << x.BoardReport().toStdString();
  EXPECT_EQ(broker.Retained("ledboard/front/#", 1), "");
  EXPECT_EQ(FileText(x.Path("board.log")).count("MQTT:"), 1) << x.BoardReport().toStdString();
}

TEST(MqttSecurityE2eTest, AWrongPasswordIsRefusedAndNoPasswordIsEverPrinted) {
  MqttBroker broker({.user = "board", .password = "right-horse-battery", .tls = false});
  ASSERT_TRUE(broker.started()) << broker.error().toStdString();
  XSession wrong;
  XSession right;
  ASSERT_TRUE(wrong.started() && right.started());
  {
    QFile file(wrong.Path("password"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("wrong-staple\n");
    QFile other(right.Path("password"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("right-horse-battery\n");
  }
  ASSERT_NO_FATAL_FAILURE(StartBoard(
      wrong, broker, "wrong", "Username=board\nPasswordFile=" + wrong.Path("password") + "\n"));
  ASSERT_NO_FATAL_FAILURE(StartBoard(
      right, broker, "right", "Username=board\nPasswordFile=" + right.Path("password") + "\n"));
  EXPECT_TRUE(Eventually([&] {
    return broker.Retained("ledboard/right/status", 1) == "ledboard/right/status online\n";
  })) << right.BoardReport().toStdString();
  EXPECT_TRUE(Eventually([&] {
    return FileText(wrong.Path("board.log"))
        .contains("refused the board: Connection Refused: not authorised");
  })) << wrong.BoardReport().toStdString();
  // Tries go on with back-off; each says nothing new.
  QThread::msleep(3500);
  const QByteArray log = FileText(wrong.Path("board.log"));
  EXPECT_EQ(log.count("MQTT:"), 1) << log.toStdString();
  for (XSession* s : {&wrong, &right}) {
    s->Terminate();
    EXPECT_EQ(s->WaitForExit(), 0);
    const QByteArray all = FileText(s->Path("board.log"));
    EXPECT_FALSE(all.contains("staple") || all.contains("battery")) << all.toStdString();
  }
}

TEST_F(MqttE2eTest, BadPayloadsAndUnknownTopicsAreRefusedOnStateAndChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(StartBoard(x, broker, "front"));
  ASSERT_TRUE(Online(broker, "front")) << x.BoardReport().toStdString();
  x.WriteFile("comment3.txt", "kept");
  struct Case {
    QString topic;
    QByteArray payload;
    QString problem;
  };
  const Case cases[] = {
      {"comment/3/set", QByteArray(100 * 1024, 'x'),
       "set comment 3 refused: the text is too large"},
      {"comment/3/set", "caf\xC3", "set comment 3 refused: the text is not valid UTF-8"},
      {"comment/3/set", QByteArray("a\0b", 3), "set comment 3 refused"},
      {"comment/3/set", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "set comment 3 refused"},
      {"comment/0/set", "x", "set comment 0 refused"},
      {"comment/11/set", "x", "set comment 11 refused"},
      {"comment/x/set", "x", "MQTT: no command at the topic ledboard/front/comment/x/set"},
      {"footer/3/set", "x", "MQTT: no command at the topic ledboard/front/footer/3/set"},
      {"comment/3/set/../../etc", "x",
       "MQTT: no command at the topic ledboard/front/comment/3/set/../../etc"},
      {"../all/comment3.txt", "x", "MQTT: no command at the topic ledboard/all/comment3.txt"},
  };
  for (const Case& c : cases) {
    const QString topic = QString("ledboard/front/" + c.topic).replace("front/../", "");
    ASSERT_TRUE(broker.Publish({"-t", topic, "-s"}, c.payload)) << topic.toStdString();
    EXPECT_TRUE(Eventually([&] {
      return State()["last_problem"].toString().startsWith(c.problem);
    })) << topic.toStdString()
        << ": " << State()["last_problem"].toString().toStdString();
    EXPECT_EQ(FileText(BoardFile("comment3.txt")), "kept") << topic.toStdString();
    // Whatever the outcome, the next case's problem must be told apart from this one's.
    ASSERT_TRUE(broker.Publish({"-t", "ledboard/all/nothing", "-m", "x"}));
    ASSERT_TRUE(Eventually([&] {
      return State()["last_problem"].toString().endsWith("ledboard/all/nothing");
    })) << c.topic.toStdString()
        << ": " << State()["last_problem"].toString().toStdString();
  }
  const QByteArray log = FileText(x.Path("board.log"));
  EXPECT_TRUE(log.contains("set comment 3 refused: the text is too large")) << log.toStdString();
  EXPECT_FALSE(QFile::exists(x.Path("etc"))) << "a topic named a path";
  // The board goes on.
  ASSERT_TRUE(broker.Publish({"-t", "ledboard/front/comment/3/set", "-m", "IIIIIIII"}));
  EXPECT_TRUE(Eventually([&] { return FileText(BoardFile("comment3.txt")) == "IIIIIIII"; }));
}

// 10,000 sets in a burst (mosquitto_pub -l: a message a line, as fast as the broker takes
// them), twice: the panel keeps passing messages, the last text is the file's, and the second
// burst leaves the board no bigger than the first did.
TEST_F(MqttE2eTest, BurstsOfSetsKeepThePanelMovingTheLastTextWinsAndMemoryStaysFlat) {
  // The sanitizer's own store of freed memory would grow with the bursts: keep it small.
  ASSERT_NO_FATAL_FAILURE(StartBoard(
      x, broker, "front", {},
      {{"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + ":quarantine_size_mb=8"}}));
  ASSERT_TRUE(Online(broker, "front")) << x.BoardReport().toStdString();
  auto rss = [&] { return ResidentKb(x.BoardPid()); };

  QProcess states;
  broker.Subscribe(states, {"-t", "ledboard/front/state"});
  long after[2] = {};
  for (int round = 0; round < 2; ++round) {
    QByteArray lines;
    const QByteArray tag = "burst" + QByteArray::number(round) + "-";
    for (int i = 0; i < 10000; ++i) lines += tag + QByteArray::number(i) + ";\n";
    ASSERT_TRUE(broker.Publish({"-t", "ledboard/front/comment/5/set", "-l"}, lines));
    const QByteArray last = tag + "9999;";
    EXPECT_TRUE(Eventually([&] { return FileText(BoardFile("comment5.txt")) == last; }, 60000))
        << FileText(BoardFile("comment5.txt")).toStdString();
    EXPECT_TRUE(Eventually([&] {
      return broker.Retained("ledboard/front/comment/5", 1) ==
             "ledboard/front/comment/5 " + last + "\n";
    }));
    after[round] = rss();
  }
  // Messages go on passing (each state names the one now showing).
  QByteArray heard;
  QDeadlineTimer watching(3000);
  while (!watching.hasExpired()) {
    states.waitForReadyRead(100);
    heard += states.readAllStandardOutput();
  }
  states.kill();
  states.waitForFinished();
  QStringList shown;
  for (const QByteArray& line : heard.split('\n')) {
    const QString message =
        QJsonDocument::fromJson(line.mid(line.indexOf(' ') + 1)).object()["message"].toString();
    if (!message.isEmpty() && (shown.isEmpty() || shown.last() != message)) shown << message;
  }
  EXPECT_GE(shown.size(), 6) << shown.join(", ").toStdString();
  EXPECT_LT(after[1] - after[0], 16 * 1024)
      << "kB after the first burst " << after[0] << ", after the second " << after[1];
  std::cerr << "RSS after each burst: " << after[0] << " kB, " << after[1] << " kB; "
            << shown.size() << " messages passed\n";
}

}  // namespace
}  // namespace ledboard::testing
