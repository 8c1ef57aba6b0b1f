#include <gtest/gtest.h>

#include <QBackingStore>
#include <QTest>
#include <cstring>
#include <memory>

#include "fakes/fake_platform.h"
#include "qt/qt_window_services.h"
#include "render/panel_image.h"
#include "window/board_widget.h"

namespace ledboard::testing {
namespace {

// A board on the fakes in a real window of 1024 x 768, its panel at its own size.
class BoardWidgetTest : public ::testing::Test {
 protected:
  // Builds the board from what the fakes hold by now and shows its window.
  void ShowBoard() {
    board = &fakes.Make();
    widget = std::make_unique<BoardWidget>(*board, window, 1.0);
    widget->resize(1024, 768);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  }
  FakeBoard fakes;
  QtWindowServices window;
  Board* board = nullptr;
  std::unique_ptr<BoardWidget> widget;
};

// The board's window asks to repaint only the columns whose dots changed: the clock's colon,
// not the whole panel, once a second.
TEST_F(BoardWidgetTest, TheClockRepaintsOnlyTheColumnsThatChanged) {
  fakes.store.Put("Data", "Start", 0);
  fakes.store.Put("Data", "Clock", 1);
  ASSERT_NO_FATAL_FAILURE(ShowBoard());
  BoardWidget& widget = *this->widget;
  Board& board = *this->board;
  board.Start();
  widget.repaint();  // the screen shows the first clock picture
  const QRect panel = widget.PanelRect();
  EXPECT_TRUE(widget.ChangedArea().isEmpty());
  board.OnClockTick();  // the colon goes
  const QRegion changed = widget.ChangedArea();
  EXPECT_FALSE(changed.isEmpty());
  EXPECT_TRUE(panel.contains(changed.boundingRect()));
  EXPECT_LT(changed.boundingRect().width(), panel.width() / 4);
  widget.repaint(changed);
  EXPECT_TRUE(widget.ChangedArea().isEmpty());
}

// A glyph of stripes over scattered dots, so that a scroll step changes some dot images of a
// column and leaves others as they were, and some come back after a step.
FakeGlyph StripedGlyph() {
  FakeGlyph g;
  g.originY = 14;
  for (int row = 0; row < 14; ++row) {
    std::string line;
    for (int x = 0; x < 12; ++x) {
      const bool lit = row < 8 ? x % 2 == 0 : (row * 3 + x * 5) % 7 < 3;
      line += lit ? '#' : '.';
    }
    g.rows.push_back(line);
  }
  return g;
}

// The window draws only what changed into an image it keeps between paints; whatever parts of
// the earlier steps reached the screen, a step's paint leaves the panel as a fresh paint of the
// whole picture draws it.
TEST_F(BoardWidgetTest, PaintsOfChangedPartsAddUpToTheWholePicture) {
  fakes.glyphs.SetDefaultGlyph(StripedGlyph());
  fakes.files.PutAllMessages("Scroll ABC", "Head", "split row");
  fakes.store.Put("Data", "Start", 0);
  ASSERT_NO_FATAL_FAILURE(ShowBoard());
  BoardWidget& widget = *this->widget;
  Board& board = *this->board;
  auto* backing = static_cast<QImage*>(widget.backingStore()->paintDevice());
  ASSERT_EQ(backing->format(), QImage::Format_RGB32);
  const PanelLayout layout = widget.Layout();
  QRegion evenColumns;
  for (int c = 0; c < kPanelColumns; c += 2) {
    evenColumns += QRect(layout.x + layout.pitch * c, layout.y, layout.pitch, layout.Height());
  }

  int steps = 0;
  int mismatches = 0;
  fakes.clock.onSleep = [&](uint32_t) {
    if (++steps > 400) {
      if (!board.Paused()) board.OnLeftClick();
      return;
    }
    // Every third step only some of the changed columns reach the screen, as when a paint
    // is cut short by the next update; the next step's paint must make up for them.
    const QRegion changed = widget.ChangedArea();
    if (steps % 3 == 0) {
      widget.repaint(changed.intersected(evenColumns));
      return;
    }
    widget.repaint(changed);
    PanelImage fresh(layout);
    fresh.SetGapColor(OpaquePixel(board.BackgroundColor()));
    board.Paint(fresh, layout);
    for (int y = 0; y < layout.Height(); ++y) {
      const auto* line = reinterpret_cast<const uint32_t*>(backing->constScanLine(layout.y + y));
      if (std::memcmp(line + layout.x, fresh.Data() + static_cast<size_t>(y) * fresh.Stride(),
                      sizeof(uint32_t) * layout.Width()) != 0) {
        ++mismatches;
        break;
      }
    }
  };
  board.Start();
  EXPECT_GT(steps, 400);
  EXPECT_EQ(mismatches, 0);
  // The picture went through a standard and a split message.
  EXPECT_GE(fakes.files.Reads().size(), 3u);
}

}  // namespace
}  // namespace ledboard::testing
