// Commands from outside, as a script pays for them, on a private session bus: the time from
// calling `ledboard send` to its file's rename in the folder, against a bare dbus-send round
// trip to the same board (the floor of any call through the bus); and the board's CPU at rest
// (clock mode: one picture a second) with its bus interface, against a board beside it, on an
// X server of its own, without a session bus. Each figure is a ratio within one round, the
// median of three rounds judged against its aim.
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <vector>

#include "board_process.h"

namespace {

using namespace ledboard::bench;

constexpr int kRounds = 3;
constexpr int kCalls = 20;
constexpr int kRestMs = 20000;

// Milliseconds until the program has run, with the bus's address.
double RunMs(const QString& address, const QString& program, const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", address);
  p.setProcessEnvironment(env);
  QElapsedTimer time;
  time.start();
  p.start(program, args);
  p.waitForFinished(20000);
  return time.nsecsElapsed() / 1e6;
}

// Milliseconds from calling `ledboard send` to the rename of the file into the folder.
double SendMs(const QString& address, const QString& folder, int n) {
  const int watch = inotify_init1(IN_NONBLOCK);
  inotify_add_watch(watch, folder.toLocal8Bit().constData(), IN_MOVED_TO);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", address);
  p.setProcessEnvironment(env);
  QElapsedTimer time;
  time.start();
  p.start(LEDBOARD_BINARY, {"send", "--folder", folder, "2", QString("text %1").arg(n)});
  double ms = -1;
  char buffer[4096];
  while (ms < 0 && time.elapsed() < 20000) {
    if (::read(watch, buffer, sizeof buffer) > 0) ms = time.nsecsElapsed() / 1e6;
    QThread::usleep(100);
  }
  p.waitForFinished(20000);
  ::close(watch);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Child bus;
  const QString address =
      FirstLine(bus, "dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
  if (address.isEmpty()) {
    std::fprintf(stderr, "bench_control: no dbus-daemon\n");
    return 1;
  }
  std::vector<double> sendRatios;
  std::vector<double> restRatios;
  for (int round = 0; round < kRounds; ++round) {
    BoardProcess board(address, "Clock=1\n");
    BoardProcess alone("disabled:", "Clock=1\n");
    QThread::msleep(3000);
    std::vector<double> sends;
    std::vector<double> trips;
    for (int i = 0; i < kCalls; ++i) {
      sends.push_back(SendMs(address, board.Folder(), i));
      trips.push_back(RunMs(address, "dbus-send",
                            {"--session", "--print-reply", "--dest=org.kestrine.LedBoard1",
                             "/org/kestrine/LedBoard1", "org.freedesktop.DBus.Properties.Get",
                             "string:org.kestrine.LedBoard1", "string:Folder"}));
    }
    const double send = Median(sends);
    const double trip = Median(trips);
    sendRatios.push_back(send / trip);
    const long long busStart = CpuNanoseconds(board.Pid());
    const long long aloneStart = CpuNanoseconds(alone.Pid());
    QThread::msleep(kRestMs);
    const double busCpu = (CpuNanoseconds(board.Pid()) - busStart) / 1e6;
    const double aloneCpu = (CpuNanoseconds(alone.Pid()) - aloneStart) / 1e6;
    restRatios.push_back(busCpu / aloneCpu);
    std::printf(
        "round %d: send %.1f ms, dbus-send %.1f ms (%.2f x); CPU at rest %.0f ms with the "
        "bus, %.0f ms without (%.2f x)\n",
        round + 1, send, trip, send / trip, busCpu, aloneCpu, busCpu / aloneCpu);
    std::fflush(stdout);
  }
  std::printf("ledboard send to the rename / dbus-send round trip: %.2f x (median of %d)\n",
              Median(sendRatios), kRounds);
  const double rest = Median(restRatios);
  std::printf("CPU at rest with the bus interface / without: %.2f x (aim <= 1.05): %s\n", rest,
              rest <= 1.05 ? "met" : "NOT MET");
  return 0;
}
