// One scroll step as the window makes and paints it (the changed dots drawn into the window's
// own picture of the panel, then the region of their rows copied into the window's image), at
// 1280 x 1024 and at 1920 x 1080 scaled to fit, each beside one raw blit of a prepared picture
// of the whole panel.
#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "board/board.h"
#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "ratio_reporter.h"
#include "window/panel_frame.h"

namespace {

using ledboard::testing::FakeBoard;
using ledboard::testing::Sjis;

struct Screen {
  int width;
  int height;
};
constexpr Screen kScreens[] = {{1280, 1024}, {1920, 1080}};

// Two pictures one scroll step apart, of Japanese text in the real fonts, and a window image
// that shows the first.
struct PaintFixture {
  explicit PaintFixture(Screen screen)
      : layout(ledboard::FitLayout(screen.width, screen.height)),
        window(screen.width, screen.height, QImage::Format_RGB32),
        panel(layout.Width(), layout.Height(), QImage::Format_RGB32),
        area(layout.x, layout.y, layout.Width(), layout.Height()) {
    fakes.files.PutAllMessages(Sjis("電光掲示板へようこそ　LED Board"), Sjis("見出し"),
                               Sjis("下段の文字"));
    fakes.store.Put("Data", "Start", 0);
    // A box (a glyph too large for its row, say) would re-prompt for ever: not the picture timed.
    fakes.window.onBox = [](const ledboard::testing::ShownBox& box) {
      std::fprintf(stderr, "bench_paint: the board showed \"%s\"\n", box.text.c_str());
      std::abort();
    };
    board = fakes.NewBoard(fakes.MakePlatform(true, glyphs));
    board->Create();
    // The text has come some 60 columns in from the right: it fills the panel.
    std::atomic<int> steps = 0;
    fakes.clock.onSleep = [&](uint32_t) {
      const int step = ++steps;
      if (step == 60) before = board->Columns().Picture();
      if (step == 61) after = board->Columns().Picture();
    };
    board->Start();
    ledboard::testing::WaitFor([&] { return steps > 61; });
    board->OnLeftClick();
    ledboard::testing::WaitFor([&] { return fakes.Parts().playback.Finished(); });
    fakes.clock.onSleep = nullptr;
    window.fill(Qt::black);
    panel.fill(Qt::gray);
    frame.Paint(window, frame.Update(*board, before, layout, 1.0, window.rect()), 1.0);
  }
  ~PaintFixture() { board->StopWorkers(); }
  FakeBoard fakes;
  ledboard::FreetypeGlyphSource glyphs;
  std::unique_ptr<ledboard::Board> board;
  ledboard::PanelPicture before;
  ledboard::PanelPicture after;
  ledboard::PanelLayout layout;
  ledboard::PanelFrame frame;
  QImage window;
  QImage panel;
  QRect area;
};

PaintFixture& Fixture(int screen) {
  static PaintFixture small(kScreens[0]);
  static PaintFixture large(kScreens[1]);
  return screen == 0 ? small : large;
}

// One scroll step as the window paints it: the columns that changed, and of them the dots that
// changed, over the picture the window holds (each round goes back the other way).
void BM_StepPaint(benchmark::State& state) {
  PaintFixture& f = Fixture(static_cast<int>(state.range(0)));
  bool forward = true;
  int dots = 0;
  int rects = 0;
  for (auto _ : state) {
    const ledboard::PanelPicture& to = forward ? f.after : f.before;
    const QRegion changed = f.frame.Update(*f.board, to, f.layout, 1.0, f.window.rect());
    f.frame.Paint(f.window, changed, 1.0);
    rects = changed.rectCount();
    forward = !forward;
  }
  state.counters["rects"] = rects;
  for (int c = 0; c < ledboard::kPanelColumns; ++c) {
    dots += __builtin_popcount(f.before.upper[c] ^ f.after.upper[c]) +
            __builtin_popcount(f.before.lower[c] ^ f.after.lower[c]);
  }
  state.counters["changed_dots"] = dots;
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
  reporter.PrintRatio("step paint at 1280 x 1024 in blits of its area (aim: at most 1)",
                      "BM_StepPaint/0", "BM_AreaBlit/0");
  reporter.PrintRatio("step paint at 1920 x 1080, scaled, in blits of its area (aim: at most 1)",
                      "BM_StepPaint/1", "BM_AreaBlit/1");
  return 0;
}
