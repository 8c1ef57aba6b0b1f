// The board on a broker, as a fleet pays for it, on a mosquitto of the benchmark's own: the time
// from publishing a set to its file's rename in the folder, against mosquitto_sub's own receipt
// of the same message (the floor of anything through the broker); and the board's CPU at rest
// (clock mode: one picture a second) connected, against a board beside it, on an X server of
// its own, without MQTT. Each figure is a ratio within one round, the median of three rounds.
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <vector>

#include "board_process.h"
#include "e2e/mqtt_broker.h"

namespace {

using namespace ledboard::bench;

constexpr int kRounds = 3;
constexpr int kSets = 20;
constexpr int kRestMs = 20000;

struct Arrival {
  double renamed = -1;   // ms from the publish to the rename
  double received = -1;  // ms from the publish to mosquitto_sub's line
};

Arrival Set(ledboard::testing::MqttBroker& broker, QProcess& subscriber, const QString& folder,
            int n) {
  const int watch = inotify_init1(IN_NONBLOCK);
  inotify_add_watch(watch, folder.toLocal8Bit().constData(), IN_MOVED_TO);
  subscriber.readAllStandardOutput();
  QProcess publisher;
  QElapsedTimer time;
  time.start();
  publisher.start("mosquitto_pub",
                  {"-h", "127.0.0.1", "-p", QString::number(broker.port()), "-t",
                   "ledboard/bench/comment/2/set", "-m", QString("text %1").arg(n)});
  Arrival arrival;
  char buffer[4096];
  while ((arrival.renamed < 0 || arrival.received < 0) && time.elapsed() < 20000) {
    if (arrival.renamed < 0 && ::read(watch, buffer, sizeof buffer) > 0) {
      arrival.renamed = time.nsecsElapsed() / 1e6;
    }
    if (arrival.received < 0 && subscriber.waitForReadyRead(0) &&
        subscriber.readAllStandardOutput().contains('\n')) {
      arrival.received = time.nsecsElapsed() / 1e6;
    }
    QThread::usleep(100);
  }
  publisher.waitForFinished(20000);
  ::close(watch);
  return arrival;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ledboard::testing::MqttBroker broker;
  if (!broker.started()) {
    std::fprintf(stderr, "bench_mqtt: %s\n", qPrintable(broker.error()));
    return 1;
  }
  std::vector<double> setRatios;
  std::vector<double> restRatios;
  for (int round = 0; round < kRounds; ++round) {
    BoardProcess board("disabled:", "Clock=1\n[Mqtt]\nId=bench\n", {"--mqtt", broker.Url()});
    BoardProcess alone("disabled:", "Clock=1\n");
    QProcess subscriber;
    broker.Subscribe(subscriber, {"-t", "ledboard/bench/comment/2/set"});
    QThread::msleep(3000);
    std::vector<double> renames;
    std::vector<double> receipts;
    for (int i = 0; i < kSets; ++i) {
      const Arrival arrival = Set(broker, subscriber, board.Folder(), i);
      renames.push_back(arrival.renamed);
      receipts.push_back(arrival.received);
    }
    subscriber.kill();
    subscriber.waitForFinished();
    const double rename = Median(renames);
    const double receipt = Median(receipts);
    setRatios.push_back(rename / receipt);
    const long long connectedStart = CpuNanoseconds(board.Pid());
    const long long aloneStart = CpuNanoseconds(alone.Pid());
    QThread::msleep(kRestMs);
    const double connectedCpu = (CpuNanoseconds(board.Pid()) - connectedStart) / 1e6;
    const double aloneCpu = (CpuNanoseconds(alone.Pid()) - aloneStart) / 1e6;
    restRatios.push_back(connectedCpu / aloneCpu);
    std::printf(
        "round %d: publish to rename %.1f ms, to mosquitto_sub %.1f ms (%.2f x); CPU at rest "
        "%.0f ms connected, %.0f ms without MQTT (%.2f x)\n",
        round + 1, rename, receipt, rename / receipt, connectedCpu, aloneCpu,
        connectedCpu / aloneCpu);
    std::fflush(stdout);
  }
  std::printf("publish to the rename / to mosquitto_sub's receipt: %.2f x (median of %d)\n",
              Median(setRatios), kRounds);
  const double rest = Median(restRatios);
  std::printf("CPU at rest connected / without MQTT: %.2f x (aim <= 1.05): %s\n", rest,
              rest <= 1.05 ? "met" : "NOT MET");
  return 0;
}
