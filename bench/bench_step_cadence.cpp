// The real playback worker on the real clock, the real glyph source and a real paint of every
// step (the panel of a 1280 x 1024 screen drawn by a thread of its own, as the window's thread
// does) at 10 ms and 50 ms a step: the mean and 99th percentile of the step period against the
// configured one.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "ratio_reporter.h"
#include "fakes/panel_image.h"
#include "settings/settings_keys.h"
#include "system_clock.h"

namespace {

using Clock = std::chrono::steady_clock;

// Paints the board for every repaint request on a thread of its own, and records when each
// paint was done.
class PaintingWindow : public ledboard::testing::FakeWindow {
 public:
  void RequestRepaint() override {
    std::lock_guard lock(mutex);
    ++requested;
    wake.notify_one();
  }
  void Run(const ledboard::Board& board, std::stop_token stop) {
    const ledboard::PanelLayout layout = ledboard::FitLayout(1280, 1024);
    ledboard::testing::PanelImage image(layout);
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
      wake.wait(lock, stop, [&] { return requested > painted; });
      if (stop.stop_requested()) break;
      painted = requested;
      lock.unlock();
      board.Paint(image, layout);
      lock.lock();
      stamps.push_back(Clock::now());
    }
  }
  std::mutex mutex;
  std::condition_variable_any wake;
  long requested = 0;
  long painted = 0;
  std::vector<Clock::time_point> stamps;
};

void BM_StepCadence(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  const std::size_t steps = speed <= 10 ? 400 : 120;
  std::vector<double> periods;
  for (auto _ : state) {
    ledboard::testing::FakeBoard board;
    PaintingWindow window;
    ledboard::SystemClock clock;
    ledboard::FreetypeGlyphSource glyphs;
    board.store.Put(ledboard::kSectionData, "commentspeed", speed);
    board.store.Put(ledboard::kSectionData, "splitspeed", speed);
    board.files.PutAllMessages("Cadence", "H", "cadence");
    board.store.Put(ledboard::kSectionData, "Start", 0);
    ledboard::Platform platform{window,        clock,       board.store,       glyphs,
                                board.dialogs, board.files, board.realThreads, board.codec,
                                board.journal};
    auto b = std::make_unique<ledboard::Board>(platform);
    b->Create();
    std::jthread painter([&](std::stop_token stop) { window.Run(*b, stop); });
    b->Start();
    for (;;) {
      {
        std::lock_guard lock(window.mutex);
        if (window.stamps.size() > steps) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(speed));
    }
    b->StopWorkers();
    painter.request_stop();
    painter.join();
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
