/*
 * Runs a board on an X server of its own, with settings and messages in a temporary folder, and
 * reads CPU time from /proc for the benchmarks to compare. The X server has to name its display
 * before the board can start, so the constructor waits for that line, writes the settings and
 * starts the board last.
 */
#include "board_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <algorithm>

namespace ledboard::bench {

Child::~Child() {
  // SIGTERM comes first so that Xvfb can remove its socket and lock; SIGKILL follows only after
  // five seconds.
  process.terminate();
  if (!process.waitForFinished(5000)) process.kill();
  process.waitForFinished(5000);
}

QString FirstLine(Child& child, const QString& program, const QStringList& args) {
  child.process.setStandardErrorFile(QProcess::nullDevice());
  child.process.start(program, args);
  QByteArray said;
  QDeadlineTimer deadline(20000);
  // A program that ends early or fails to start also ends the wait, and the result is then empty
  // if it printed nothing.
  while (!said.contains('\n') && !deadline.hasExpired() &&
         child.process.state() != QProcess::NotRunning) {
    child.process.waitForReadyRead(50);
    said += child.process.readAllStandardOutput();
  }
  return QString::fromUtf8(said).trimmed();
}

long long CpuNanoseconds(qint64 pid) {
  long long total = 0;
  const QString tasks = QString("/proc/%1/task").arg(pid);
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(tasks + "/" + task + "/schedstat");
    // The first field is the thread's time on the CPU in nanoseconds: "1500 300 7" adds 1500.
    // Threads that have ended no longer count.
    if (f.open(QIODevice::ReadOnly)) total += f.readAll().split(' ').value(0).toLongLong();
  }
  return total;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // For 20 values this is index 10, the eleventh smallest, with no averaging; v must not be empty.
  return v[v.size() / 2];
}

BoardProcess::BoardProcess(const QString& busAddress, const QString& settings,
                           const QStringList& arguments) {
  display_ =
      ":" + FirstLine(xvfb_, "Xvfb",
                      {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  QDir(dir_.path()).mkpath("board");
  QDir(dir_.path()).mkpath("config/Kestrine");
  for (int i = 1; i <= 10; ++i) {
    for (const char* stem : {"comment", "headline", "comment_split"}) {
      QFile(Folder() + QString("/%1%2.txt").arg(stem).arg(i)).open(QIODevice::WriteOnly);
    }
  }
  QFile f(dir_.path() + "/config/Kestrine/ledboard.conf");
  f.open(QIODevice::WriteOnly);
  // The caller's lines continue [Data] until they open a section themselves, as
  // "Clock=1\n[Mqtt]\nId=bench\n" does.
  f.write(("[Data]\nStart=0\n" + settings).toUtf8());
  f.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display_);
  env.insert("XDG_CONFIG_HOME", dir_.path() + "/config");
  env.insert("XDG_RUNTIME_DIR", dir_.path());
  env.insert("DBUS_SESSION_BUS_ADDRESS", busAddress);
  board_.process.setProcessEnvironment(env);
  board_.process.setStandardErrorFile(QProcess::nullDevice());
  board_.process.start(LEDBOARD_BINARY, QStringList{Folder()} + arguments);
}

}  // namespace ledboard::bench
