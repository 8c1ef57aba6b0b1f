// One full paint of the panel beside one blit of a prepared panel-sized image.
#include <QImage>
#include <QPainter>

#include "fakes/fake_platform.h"
#include "ratio_reporter.h"
#include "render/panel_image.h"
#include "window/board_widget.h"

namespace {

using ledboard::testing::FakeBoard;

struct PaintFixture {
  PaintFixture()
      : window(1920, 1080, QImage::Format_RGB32), panel(1007, 768, QImage::Format_RGB32) {
    board.Make();
    // A picture of varied dots: the board's own lead-in, then cells of every kind of glyph.
    board.glyphs.SetDefaultGlyph(ledboard::testing::BoxGlyph(13, 21, 2, 18));
    board.files.Put("comment1.txt", "Bench");
    board.board->Start();
    panel.fill(Qt::gray);
  }
  FakeBoard board;
  std::unique_ptr<ledboard::PanelImage> own;
  QImage window;
  QImage panel;
};

PaintFixture& Fixture() {
  static PaintFixture fixture;
  return fixture;
}

void BM_Paint(benchmark::State& state) {
  PaintFixture& f = Fixture();
  for (auto _ : state) {
    QPainter painter(&f.window);
    ledboard::PaintBoard(*f.board.board, painter, &f.window, QRect(8, 0, 1007, 768), false, f.own);
  }
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMicrosecond);

void BM_PanelBlit(benchmark::State& state) {
  PaintFixture& f = Fixture();
  for (auto _ : state) {
    QPainter painter(&f.window);
    painter.drawImage(QPoint(8, 0), f.panel);
  }
}
BENCHMARK(BM_PanelBlit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ledboard::bench::RatioReporter reporter;
  if (!ledboard::bench::RunAll(argc, argv, reporter)) return 1;
  reporter.PrintRatio("paint cost in blits (aim: at most 3)", "BM_Paint", "BM_PanelBlit");
  return 0;
}
