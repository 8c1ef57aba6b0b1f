// The real program under Xvfb, from outside, as a user pays for it: the board and its X server
// together, each beside a floor program that runs at the same time on an X server of its own
// (an empty full-screen window for memory, a window that flushes the whole panel area every
// step for scrolling, one that repaints a strip once a second for the clock). Every figure is
// a ratio taken within one round, so that the machine's load weighs on both sides alike; the
// rounds interleave the figures, and the median of three is judged against its aim. The time
// from SIGTERM to the board's end is the one absolute figure. The scroll at 1280 x 1024 is
// measured again under a headless sway (as an unprivileged user under root, as the end-to-end
// tests run it), the compositor in the X server's place.
#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

#include "board_process.h"
#include "e2e/wayland_session.h"

namespace {

using ledboard::bench::CpuNanoseconds;

constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 20000;
constexpr int kRounds = 3;

// An X server of its own: Xvfb takes a free display itself (-displayfd) and is ended with
// SIGTERM, so that it removes its socket and lock.
class Xvfb {
 public:
  Xvfb(int width, int height) {
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                            QString("%1x%2x24").arg(width).arg(height), "-nolisten", "tcp"});
    if (!process_.waitForStarted(5000)) return;
    QByteArray said;
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && !said.contains('\n') &&
           process_.state() == QProcess::Running) {
      process_.waitForReadyRead(50);
      said += process_.readAllStandardOutput();
    }
    if (said.contains('\n')) display_ = ":" + QString::fromUtf8(said.trimmed());
  }
  ~Xvfb() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  const QString& Display() const { return display_; }
  qint64 Pid() const { return process_.processId(); }

 private:
  QProcess process_;
  QString display_;
};

double ResidentMegabytes(qint64 pid) {
  QFile f(QString("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
  }
  return -1;
}

// One program on an X server of its own, in a folder with settings of its own.
class Run {
 public:
  Run(int width, int height, const QString& program, const QStringList& arguments,
      const QString& folder, const QString& settings)
      : x_(width, height) {
    if (x_.Display().isEmpty()) return;
    QDir().mkpath(config_.filePath("Kestrine"));
    QFile f(config_.filePath("Kestrine/ledboard.conf"));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(("[Data]\nStart=0\n" + settings).toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x_.Display());
    env.insert("XDG_CONFIG_HOME", config_.path());
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(folder);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(program, arguments);
    process_.waitForStarted(10000);
  }
  ~Run() { End(); }
  bool Running() const { return process_.state() == QProcess::Running; }
  // The program's and its X server's CPU so far.
  long long Cpu() const { return CpuNanoseconds(process_.processId()) + CpuNanoseconds(x_.Pid()); }
  double Resident() const { return ResidentMegabytes(process_.processId()); }
  // Sends SIGTERM and returns the milliseconds until the program has ended.
  double End() {
    if (process_.state() != QProcess::Running) return -1;
    QElapsedTimer took;
    took.start();
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
    return took.nsecsElapsed() / 1e6;
  }

 private:
  Xvfb x_;
  QTemporaryDir config_;
  QProcess process_;
};

// Runs the board and its floor at once, lets both settle, and returns the ratio of their CPU
// (each with its X server) over the measurement.
double CpuRatio(Run& board, Run& floor) {
  if (!board.Running() || !floor.Running()) return -1;
  QThread::msleep(kSettleMs);
  const long long boardBefore = board.Cpu();
  const long long floorBefore = floor.Cpu();
  QThread::msleep(kMeasureMs);
  const long long boardUsed = board.Cpu() - boardBefore;
  const long long floorUsed = floor.Cpu() - floorBefore;
  std::printf("    board + X %.2f %%, floor + X %.2f %%\n", 100.0 * boardUsed / (kMeasureMs * 1e6),
              100.0 * floorUsed / (kMeasureMs * 1e6));
  return floorUsed > 0 ? static_cast<double>(boardUsed) / floorUsed : -1;
}

// The same scroll under a headless sway: the board as a native Wayland client beside the flush
// window, each with a compositor of its own; CPU is the client's and its compositor's.
double WaylandScrollRatio(const QString& examples) {
  using ledboard::testing::WaylandSession;
  WaylandSession b(WaylandSession::Client::kWayland, 1280, 1024);
  WaylandSession f(WaylandSession::Client::kWayland, 1280, 1024);
  if (!b.started() || !f.started()) {
    std::printf("    no headless sway: %s\n", qPrintable(b.started() ? f.error() : b.error()));
    return -1;
  }
  for (const QString& name : QDir(examples).entryList({"*.txt"})) {
    QFile file(examples + "/" + name);
    if (file.open(QIODevice::ReadOnly)) b.WriteFile(name, file.readAll());
  }
  b.WriteSettings("[Data]\nStart=0\ncommentspeed=50\nsplitspeed=50\n");
  if (!b.StartBoardWith({}, {}) || !f.StartProgram(LEDBOARD_FLUSH_WINDOW, {"50"}, {})) return -1;
  auto cpu = [](const WaylandSession& s) {
    return CpuNanoseconds(s.BoardPid()) + CpuNanoseconds(s.ServerPid());
  };
  QThread::msleep(kSettleMs);
  const long long boardBefore = cpu(b);
  const long long floorBefore = cpu(f);
  QThread::msleep(kMeasureMs);
  const long long boardUsed = cpu(b) - boardBefore;
  const long long floorUsed = cpu(f) - floorBefore;
  std::printf("    board + sway %.2f %%, floor + sway %.2f %%\n",
              100.0 * boardUsed / (kMeasureMs * 1e6), 100.0 * floorUsed / (kMeasureMs * 1e6));
  b.Terminate();
  f.Terminate();
  b.WaitForExit(5000);
  f.WaitForExit(5000);
  return floorUsed > 0 ? static_cast<double>(boardUsed) / floorUsed : -1;
}

void Print(const char* what, const std::vector<double>& runs, const char* unit, const char* aim,
           double limit) {
  std::vector<double> sorted = runs;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted.empty() ? -1 : sorted[sorted.size() / 2];
  QString each;
  for (double v : runs) each += QString(each.isEmpty() ? "%1" : ", %1").arg(v, 0, 'f', 3);
  std::printf("%-66s %8.3f %-2s (aim: %s; runs %s)%s\n", what, median, unit, aim,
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
  // Dense text: one message of packed kanji, every dot of the panel changing at almost every
  // step (the samples leave much of it dark).
  const QString dense = dir.filePath("dense");
  QDir().mkpath(dense);
  {
    QFile file(dense + "/comment1.txt");
    file.open(QIODevice::WriteOnly);
    file.write("\xEF\xBB\xBF" + QString("電光掲示板の試験です。").repeated(40).toUtf8());
  }
  const QString board = LEDBOARD_BINARY;
  // "large": only the two scrolls at 3840 x 2160, one round (a quick look while working).
  const bool largeOnly = argc > 1 && QString(argv[1]) == "large";
  std::vector<double> memory, scroll, scrollLarge, scrollDense, scrollWayland, clock, waiting,
      exits;
  for (int round = 0; round < (largeOnly ? 1 : kRounds); ++round) {
    std::printf("round %d:\n", round + 1);
    if (largeOnly) {
      for (const auto& [name, from, into] : {std::tuple{"samples", folder, &scrollLarge},
                                             std::tuple{"dense text", dense, &scrollDense}}) {
        std::printf("  scrolling %s at 10 ms, 3840 x 2160:\n", name);
        Run b(3840, 2160, board, {}, from, "commentspeed=10\nsplitspeed=10\n");
        Run f(3840, 2160, LEDBOARD_FLUSH_WINDOW, {"10"}, from, "");
        into->push_back(CpuRatio(b, f));
      }
      continue;
    }
    {
      Run b(1280, 1024, board, {}, folder, "commentspeed=50\nsplitspeed=50\n");
      Run e(1280, 1024, LEDBOARD_EMPTY_WINDOW, {}, folder, "");
      QThread::msleep(kSettleMs);
      std::printf("  memory: board %.1f MB, empty full-screen window %.1f MB\n", b.Resident(),
                  e.Resident());
      memory.push_back(e.Resident() > 0 ? b.Resident() / e.Resident() : -1);
      exits.push_back(b.End());
    }
    {
      std::printf("  scrolling at 50 ms, 1280 x 1024:\n");
      Run b(1280, 1024, board, {}, folder, "commentspeed=50\nsplitspeed=50\n");
      Run f(1280, 1024, LEDBOARD_FLUSH_WINDOW, {"50"}, folder, "");
      scroll.push_back(CpuRatio(b, f));
    }
    {
      std::printf("  scrolling at 10 ms, 3840 x 2160:\n");
      Run b(3840, 2160, board, {}, folder, "commentspeed=10\nsplitspeed=10\n");
      Run f(3840, 2160, LEDBOARD_FLUSH_WINDOW, {"10"}, folder, "");
      scrollLarge.push_back(CpuRatio(b, f));
    }
    {
      std::printf("  scrolling dense text at 10 ms, 3840 x 2160:\n");
      Run b(3840, 2160, board, {}, dense, "commentspeed=10\nsplitspeed=10\n");
      Run f(3840, 2160, LEDBOARD_FLUSH_WINDOW, {"10"}, dense, "");
      scrollDense.push_back(CpuRatio(b, f));
    }
    std::printf("  scrolling at 50 ms, 1280 x 1024, under a headless sway:\n");
    scrollWayland.push_back(WaylandScrollRatio(LEDBOARD_EXAMPLES));
    {
      std::printf("  clock mode:\n");
      Run b(1280, 1024, board, {}, folder, "Clock=1\n");
      Run t(1280, 1024, LEDBOARD_TICKING_WINDOW, {}, folder, "");
      clock.push_back(CpuRatio(b, t));
    }
    {
      // An entry at the minute the measurement starts that names no message: its worker waits.
      std::printf("  a schedule entry without messages:\n");
      const QTime at = QTime::currentTime().addSecs(kSettleMs / 1000 + 1);
      Run b(1280, 1024, board, {}, folder,
            QString("Schedule=1\nScheduleHour1=%1\nScheduleMin1=%2\n")
                .arg(at.hour())
                .arg(at.minute()));
      Run t(1280, 1024, LEDBOARD_TICKING_WINDOW, {}, folder, "");
      waiting.push_back(CpuRatio(b, t));
    }
  }
  std::printf("medians of %d rounds (CPU: the program and its X server):\n",
              largeOnly ? 1 : kRounds);
  if (largeOnly) {
    Print("scrolling at 10 ms, 3840 x 2160, against a whole-panel flush", scrollLarge, "x",
          "<= 0.4", 0.4);
    Print("  dense text (packed kanji), the same", scrollDense, "x", "<= 0.4", 0.4);
    return 0;
  }
  Print("memory against an empty full-screen window", memory, "x", "<= 1.1", 1.1);
  Print("scrolling at 50 ms, 1280 x 1024, against a whole-panel flush", scroll, "x", "<= 1.2", 1.2);
  Print("scrolling at 10 ms, 3840 x 2160, against a whole-panel flush", scrollLarge, "x", "<= 0.4",
        0.4);
  Print("  dense text (packed kanji), the same", scrollDense, "x", "<= 0.4", 0.4);
  Print("  the same under a headless sway (the compositor for the X server)", scrollWayland, "x",
        "reported beside it", 1e9);
  Print("clock mode against a strip repainted once a second", clock, "x", "none", 1e9);
  Print("an entry without messages against a strip repainted once a second", waiting, "x", "<= 1.2",
        1.2);
  Print("exit after SIGTERM", exits, "ms", "<= 120", 120);
  return 0;
}
