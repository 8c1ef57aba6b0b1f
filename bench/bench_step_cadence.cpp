// The real playback worker on the real clock at 10 ms and 50 ms a step, with a repaint that
// only counts: the mean and 99th percentile of the step period against the configured one.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "fakes/fake_platform.h"
#include "ratio_reporter.h"
#include "settings/settings_keys.h"
#include "system_clock.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts repaints and records when each came.
class CountingWindow : public ledboard::testing::FakeWindow {
 public:
  void RequestRepaint() override {
    std::lock_guard lock(mutex);
    stamps.push_back(Clock::now());
  }
  std::mutex mutex;
  std::vector<Clock::time_point> stamps;
};

void BM_StepCadence(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  const std::size_t steps = speed <= 10 ? 400 : 120;
  std::vector<double> periods;
  for (auto _ : state) {
    ledboard::testing::FakeBoard board;
    CountingWindow window;
    ledboard::SystemClock clock;
    board.store.Put(ledboard::kSectionData, "commentspeed", speed);
    board.store.Put(ledboard::kSectionData, "splitspeed", speed);
    board.files.PutAllMessages("Cadence", "H", "cadence");
    board.store.Put(ledboard::kSectionData, "Start", 0);
    ledboard::Platform platform{window,        clock,       board.store,       board.glyphs,
                                board.dialogs, board.files, board.realThreads, board.codec};
    auto b = std::make_unique<ledboard::Board>(platform);
    b->Create();
    b->Start();
    for (;;) {
      {
        std::lock_guard lock(window.mutex);
        if (window.stamps.size() > steps) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(speed));
    }
    b->StopWorkers();
    std::lock_guard lock(window.mutex);
    for (std::size_t i = 1; i < window.stamps.size() - 1; ++i) {
      periods.push_back(
          std::chrono::duration<double, std::milli>(window.stamps[i] - window.stamps[i - 1])
              .count());
    }
  }
  std::sort(periods.begin(), periods.end());
  double mean = 0;
  for (double p : periods) mean += p;
  mean /= static_cast<double>(periods.size());
  const double p99 = periods[periods.size() * 99 / 100];
  state.counters["configured_ms"] = speed;
  state.counters["mean_ms"] = mean;
  state.counters["p99_ms"] = p99;
  state.counters["mean_ratio"] = mean / speed;
  state.counters["p99_ratio"] = p99 / speed;
}
BENCHMARK(BM_StepCadence)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ledboard::bench::RatioReporter reporter;
  if (!ledboard::bench::RunAll(argc, argv, reporter)) return 1;
  for (const char* name : {"BM_StepCadence/10/iterations:1", "BM_StepCadence/50/iterations:1"}) {
    const double configured = reporter.Counter(name, "configured_ms");
    std::printf("step period at %.0f ms: mean %.2f ms (%.3f of it), p99 %.2f ms (%.3f of it)\n",
                configured, reporter.Counter(name, "mean_ms"), reporter.Counter(name, "mean_ratio"),
                reporter.Counter(name, "p99_ms"), reporter.Counter(name, "p99_ratio"));
  }
  return 0;
}
