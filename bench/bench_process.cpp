// The real program under a private Xvfb, from outside: its resident memory against an empty
// full-screen Qt window on the same X server, and its CPU over 20 s while it scrolls, in clock
// mode (beside a bare Qt window that repaints as often) and while a schedule entry without
// messages waits. Each figure is the median of three rounds, printed with its aim.
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 20000;
constexpr int kRounds = 3;

class Xvfb {
 public:
  Xvfb(int width, int height) {
    for (int attempt = 0; attempt < 30 && display_.isEmpty(); ++attempt) {
      const int number = 3300 + (::getpid() * 7 + attempt * 19) % 3000;
      if (QFile::exists(QString("/tmp/.X%1-lock").arg(number))) continue;
      process_.setStandardErrorFile(QProcess::nullDevice());
      process_.start("Xvfb", {QString(":%1").arg(number), "-displayfd", "1", "-screen", "0",
                              QString("%1x%2x24").arg(width).arg(height), "-nolisten", "tcp"});
      if (!process_.waitForStarted(5000)) return;
      QByteArray said;
      QDeadlineTimer deadline(20000);
      while (!deadline.hasExpired() && !said.contains('\n') &&
             process_.state() == QProcess::Running) {
        process_.waitForReadyRead(50);
        said += process_.readAllStandardOutput();
      }
      if (said.trimmed() == QByteArray::number(number)) {
        display_ = QString(":%1").arg(number);
      } else {
        process_.kill();
        process_.waitForFinished(5000);
      }
    }
  }
  ~Xvfb() {
    process_.kill();
    process_.waitForFinished(5000);
  }
  const QString& Display() const { return display_; }

 private:
  QProcess process_;
  QString display_;
};

// Nanoseconds a process's threads have run, to the nanosecond (/proc/PID/task/*/schedstat):
// the clock ticks of /proc/PID/stat are 10 ms, too coarse for a process that is nearly idle.
long long CpuNanoseconds(qint64 pid) {
  long long total = 0;
  const QString tasks = QString("/proc/%1/task").arg(pid);
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(tasks + "/" + task + "/schedstat");
    if (f.open(QIODevice::ReadOnly)) total += f.readAll().split(' ').value(0).toLongLong();
  }
  return total;
}

double ResidentMegabytes(qint64 pid) {
  QFile f(QString("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
  }
  return -1;
}

struct Figures {
  double rssMb = -1;
  double cpuPercent = -1;
};

// Starts a program on the display in a folder, lets it settle, then measures it.
Figures Measure(const QString& display, const QString& program, const QStringList& arguments,
                const QString& folder, const QString& configHome, bool cpu) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  env.insert("XDG_CONFIG_HOME", configHome);
  env.remove("QT_QPA_PLATFORM");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(program, arguments);
  Figures f;
  if (!p.waitForStarted(10000)) return f;
  QThread::msleep(kSettleMs);
  f.rssMb = ResidentMegabytes(p.processId());
  if (cpu) {
    const long long before = CpuNanoseconds(p.processId());
    QThread::msleep(kMeasureMs);
    const long long after = CpuNanoseconds(p.processId());
    f.cpuPercent = 100.0 * (after - before) / (kMeasureMs * 1e6);
  }
  p.terminate();
  if (!p.waitForFinished(5000)) p.kill();
  p.waitForFinished(5000);
  return f;
}

void WriteSettings(const QString& configHome, const QString& data) {
  QDir().mkpath(configHome + "/Kestrine");
  QFile f(configHome + "/Kestrine/ledboard.conf");
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(("[Data]\nStart=0\n" + data).toUtf8());
}

void Print(const char* what, const std::vector<double>& runs, const char* unit, const char* aim,
           double limit) {
  std::vector<double> sorted = runs;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted.empty() ? -1 : sorted[sorted.size() / 2];
  QString each;
  for (double v : runs) each += QString(each.isEmpty() ? "%1" : ", %1").arg(v, 0, 'f', 3);
  std::printf("%-58s %8.3f %-2s (aim: %s; runs %s)%s\n", what, median, unit, aim,
              each.toUtf8().constData(), median >= 0 && median <= limit ? "" : "  NOT MET");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each round as it ends, through make
  QTemporaryDir dir;
  const QString folder = dir.filePath("messages");
  QDir().mkpath(folder);
  for (const QString& name : QDir(LEDBOARD_EXAMPLES).entryList({"*.txt"})) {
    QFile::copy(QString(LEDBOARD_EXAMPLES "/") + name, folder + "/" + name);
  }
  const QString config = dir.filePath("config");
  const QString scrolling = "commentspeed=50\nsplitspeed=50\n";

  Xvfb small(1280, 1024);
  Xvfb large(1920, 1080);
  if (small.Display().isEmpty() || large.Display().isEmpty()) {
    std::puts("bench_process: no Xvfb");
    return 1;
  }
  // Rounds of every figure in turn, so that each figure's runs meet the same machine states.
  std::vector<double> memory, scroll, clock, ticking, waiting, scrollLarge;
  for (int round = 0; round < kRounds; ++round) {
    WriteSettings(config, scrolling);
    const Figures empty =
        Measure(small.Display(), LEDBOARD_EMPTY_WINDOW, {}, folder, config, false);
    const Figures board = Measure(small.Display(), LEDBOARD_BINARY, {}, folder, config, true);
    std::printf("round %d: resident memory: board %.1f MB, empty full-screen Qt window %.1f MB\n",
                round + 1, board.rssMb, empty.rssMb);
    memory.push_back(empty.rssMb > 0 ? board.rssMb / empty.rssMb : -1);
    scroll.push_back(board.cpuPercent);
    WriteSettings(config, "Clock=1\n");
    clock.push_back(Measure(small.Display(), LEDBOARD_BINARY, {}, folder, config, true).cpuPercent);
    ticking.push_back(
        Measure(small.Display(), LEDBOARD_TICKING_WINDOW, {}, folder, config, true).cpuPercent);
    // An entry at the minute the measurement starts in that names no message: its worker waits.
    const QTime now = QTime::currentTime().addSecs(kSettleMs / 1000 + 1);
    WriteSettings(config, QString("Schedule=1\nScheduleHour1=%1\nScheduleMin1=%2\n")
                              .arg(now.hour())
                              .arg(now.minute()));
    waiting.push_back(
        Measure(small.Display(), LEDBOARD_BINARY, {}, folder, config, true).cpuPercent);
    WriteSettings(config, scrolling);
    scrollLarge.push_back(
        Measure(large.Display(), LEDBOARD_BINARY, {}, folder, config, true).cpuPercent);
  }
  std::printf("medians of %d rounds:\n", kRounds);
  Print("resident memory against an empty full-screen Qt window", memory, "x", "<= 1.3", 1.3);
  Print("CPU while scrolling at 50 ms a step, 1280 x 1024", scroll, "%", "<= 1.5", 1.5);
  Print("CPU while scrolling at 50 ms a step, 1920 x 1080 (scaled to fit)", scrollLarge, "%",
        "<= 2", 2);
  Print("CPU in clock mode", clock, "%", "<= 0.03", 0.03);
  Print("  beside it: a bare Qt window repainting a strip once a second", ticking, "%", "none",
        1e9);
  Print("CPU while a schedule entry without messages waits", waiting, "%", "<= 0.03", 0.03);
  return 0;
}
