// The board under a service manager, as systemd runs a Type=notify unit with a watchdog: a
// stand-in $NOTIFY_SOCKET the test reads hears READY=1 after the first frame, STATUS= as the
// panel changes, WATCHDOG=1 while the board gets on (and none while its workers are held), and
// STOPPING=1 at SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <cstring>
#include <vector>

#include "e2e/outside_checks.h"
#include "e2e/panel_checks.h"
#include "e2e/x_session.h"

namespace ledboard::testing {
namespace {

// The manager's end of the socket: a datagram socket bound at a path.
class NotifySocket {
 public:
  explicit NotifySocket(const QString& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.toLocal8Bit().constData(), sizeof a.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~NotifySocket() {
    ::close(fd_);
    QFile::remove(path_);
  }
  bool bound() const { return bound_; }
  // Every message that came within the time.
  QStringList Read(int ms) {
    QStringList got;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) Take(got);
    return got;
  }
  // Messages until one starts with prefix (then it is the last), or the time is out.
  QStringList ReadUntil(const QString& prefix, int ms) {
    QStringList got;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
      Take(got);
      if (!got.isEmpty() && got.last().startsWith(prefix)) break;
    }
    return got;
  }

 private:
  void Take(QStringList& got) {
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      got << QString::fromUtf8(buffer, static_cast<int>(n));
    } else {
      QThread::msleep(5);
    }
  }
  QString path_;
  int fd_ = -1;
  bool bound_ = false;
};

int Count(const QStringList& messages, const QString& message) {
  int n = 0;
  for (const QString& m : messages) n += m == message;
  return n;
}

// Holds every thread of the board but its GUI thread (the workers; the toolkit's own threads
// have names of their own) with ptrace, which stops one thread, not the process.
class HeldWorkers {
 public:
  explicit HeldWorkers(qint64 pid) {
    const QString task = QString("/proc/%1/task").arg(pid);
    const QByteArray main = FileText(QString("/proc/%1/comm").arg(pid));
    for (const QString& tid : QDir(task).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (tid.toLongLong() == pid || FileText(task + "/" + tid + "/comm") != main) continue;
      const pid_t t = static_cast<pid_t>(tid.toInt());
      if (::ptrace(PTRACE_SEIZE, t, nullptr, nullptr) != 0) continue;
      int status = 0;
      if (::ptrace(PTRACE_INTERRUPT, t, nullptr, nullptr) == 0 &&
          ::waitpid(t, &status, __WALL) == t) {
        held_.push_back(t);
      } else {
        ::ptrace(PTRACE_DETACH, t, nullptr, nullptr);
      }
    }
  }
  ~HeldWorkers() {
    for (const pid_t t : held_) ::ptrace(PTRACE_DETACH, t, nullptr, nullptr);
  }
  std::size_t size() const { return held_.size(); }

 private:
  std::vector<pid_t> held_;
};

TEST(ServiceManagerE2eTest, ReadyAfterTheFirstFrameStatusAsItShowsPingsWhileItGetsOnStopping) {
  XSession x;
  ASSERT_TRUE(x.started()) << x.error().toStdString();
  NotifySocket manager(x.Path("notify"));
  ASSERT_TRUE(manager.bound());
  x.WriteEmptyMessages();
  x.WriteFile("comment1.txt", QByteArray(8, 'I'));
  // Start=1: a first start asks the mode question, but not unattended.
  x.WriteSettings("[Data]\nStart=1\ncommentspeed=10\nsplitspeed=10\n");
  // Pings every half second: the manager's watchdog time halved.
  ASSERT_TRUE(x.StartBoardWith({"--unattended"}, {{"NOTIFY_SOCKET", x.Path("notify")},
                                                  {"WATCHDOG_USEC", "1000000"},
                                                  {"DBUS_SESSION_BUS_ADDRESS", ""}}));
  const QStringList start = manager.ReadUntil("READY=1", 30000);
  ASSERT_FALSE(start.isEmpty());
  ASSERT_TRUE(start.last().startsWith("READY=1\nSTATUS=")) << start.join(" | ").toStdString();
  // The first frame is on the screen by then.
  EXPECT_TRUE(x.WaitForWindow("^ledboard$", 1000));
  EXPECT_FALSE(x.WaitForWindow("^モード選択$", 500)) << "an unattended board asked";
  EXPECT_TRUE(FileText(x.Path("board.log")).contains("mode question skipped (unattended)"));

  const QStringList running = manager.Read(4000);
  EXPECT_GE(Count(running, "WATCHDOG=1"), 5) << running.join(" | ").toStdString();
  EXPECT_TRUE(running.contains("STATUS=standard 1/10") || start.last().contains("standard 1/10"))
      << start.join(" | ").toStdString() << " / " << running.join(" | ").toStdString();
  EXPECT_TRUE(running.filter(QRegularExpression("^STATUS=(split|standard) [2-9]/10$")).size() > 0)
      << running.join(" | ").toStdString();

  {
    HeldWorkers held(x.BoardPid());
    ASSERT_GT(held.size(), 0u) << "no worker thread to hold";
    manager.Read(600);  // a ping may be on its way
    const QStringList stuck = manager.Read(2500);
    EXPECT_EQ(Count(stuck, "WATCHDOG=1"), 0) << stuck.join(" | ").toStdString();
  }
  const QStringList after = manager.Read(2500);
  EXPECT_GE(Count(after, "WATCHDOG=1"), 2) << after.join(" | ").toStdString();

  x.Terminate();
  const QStringList end = manager.ReadUntil("STOPPING=1", 10000);
  EXPECT_TRUE(end.contains("STOPPING=1")) << end.join(" | ").toStdString();
  EXPECT_EQ(x.WaitForExit(), 0) << x.BoardReport().toStdString();
}

}  // namespace
}  // namespace ledboard::testing
