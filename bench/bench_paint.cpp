// The paint of one scroll step as the window receives it (the panel's region, no fill, the
// dots drawn into the window's image), at 1280 x 1024 and at 1920 x 1080 scaled to fit, each
// beside one raw blit of a prepared picture of the same area.
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "fakes/fake_platform.h"
#include "ratio_reporter.h"
#include "render/panel_image.h"
#include "window/board_widget.h"

namespace {

using ledboard::testing::FakeBoard;

struct Screen {
  int width;
  int height;
};
constexpr Screen kScreens[] = {{1280, 1024}, {1920, 1080}};

struct PaintFixture {
  explicit PaintFixture(Screen screen)
      : layout(ledboard::FitLayout(screen.width, screen.height)),
        window(screen.width, screen.height, QImage::Format_RGB32),
        panel(layout.Width(), layout.Height(), QImage::Format_RGB32),
        area(layout.x, layout.y, layout.Width(), layout.Height()) {
    // A picture of varied dots: the first message scrolled in a little, then paused.
    board.glyphs.SetDefaultGlyph(ledboard::testing::BoxGlyph(12, 14, 2, 14));
    board.files.PutAllMessages("Bench", "Head", "split");
    board.store.Put("Data", "Start", 0);
    // A box (a glyph too large for its row, say) would re-prompt for ever: not the picture timed.
    board.window.onBox = [](const ledboard::testing::ShownBox& box) {
      std::fprintf(stderr, "bench_paint: the board showed \"%s\"\n", box.text.c_str());
      std::abort();
    };
    int steps = 0;
    board.clock.onSleep = [&](uint32_t) { ++steps; };
    board.Make(true).Start();
    ledboard::testing::WaitFor([&] { return steps > 60; });
    board.board->OnLeftClick();
    ledboard::testing::WaitFor([&] { return board.board->PlaybackFinished(); });
    board.clock.onSleep = nullptr;
    window.fill(Qt::black);
    panel.fill(Qt::gray);
  }
  FakeBoard board;
  ledboard::PanelLayout layout;
  std::unique_ptr<ledboard::PanelImage> own;
  QImage window;
  QImage panel;
  QRect area;
};

PaintFixture& Fixture(int screen) {
  static PaintFixture small(kScreens[0]);
  static PaintFixture large(kScreens[1]);
  return screen == 0 ? small : large;
}

void BM_StepPaint(benchmark::State& state) {
  PaintFixture& f = Fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ledboard::PaintBoard(*f.board.board, f.window, &f.window, f.area, false, f.own, f.layout, 1.0);
  }
}
BENCHMARK(BM_StepPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AreaBlit(benchmark::State& state) {
  PaintFixture& f = Fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QPainter painter(&f.window);
    painter.drawImage(f.area.topLeft(), f.panel);
  }
}
BENCHMARK(BM_AreaBlit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ledboard::bench::RatioReporter reporter;
  if (!ledboard::bench::RunAll(argc, argv, reporter)) return 1;
  reporter.PrintRatio("step paint at 1280 x 1024 in blits of its area (aim: at most 2)",
                      "BM_StepPaint/0", "BM_AreaBlit/0");
  reporter.PrintRatio("step paint at 1920 x 1080, scaled, in blits of its area (aim: at most 2)",
                      "BM_StepPaint/1", "BM_AreaBlit/1");
  return 0;
}
