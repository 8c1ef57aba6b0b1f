#include <gtest/gtest.h>

#include <QBackingStore>
#include <QTest>
#include <cmath>
#include <cstring>
#include <memory>

#include "fakes/fake_platform.h"
#include "fakes/panel_image.h"
#include "qt/qt_window_services.h"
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

// The board's window asks to repaint only the dots that changed: the clock's colon, not the
// whole panel nor whole columns, once a second.
TEST_F(BoardWidgetTest, TheClockRepaintsOnlyTheDotsThatChanged) {
  fakes.store.Put("Data", "Start", 0);
  fakes.store.Put("Data", "Clock", 1);
  ASSERT_NO_FATAL_FAILURE(ShowBoard());
  BoardWidget& widget = *this->widget;
  Board& board = *this->board;
  board.Start();
  widget.repaint(widget.Refresh());  // the screen shows the first clock picture
  const QRect panel = widget.PanelRect();
  EXPECT_TRUE(widget.Refresh().isEmpty());
  board.OnClockTick();  // the colon goes
  const QRegion changed = widget.Refresh();
  EXPECT_FALSE(changed.isEmpty());
  EXPECT_TRUE(panel.contains(changed.boundingRect()));
  EXPECT_LT(changed.boundingRect().width(), panel.width() / 4);
  EXPECT_LT(changed.boundingRect().height(), panel.height() / 2);
  EXPECT_TRUE(widget.Refresh().isEmpty());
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

// What a screen shows of the panel when each paint's region is flushed from the backing
// image: only the device pixels that lie wholly inside the region's logical rectangles, as a
// flush at a fractional scale may leave out the pixels at their edges.
class PanelScreen {
 public:
  explicit PanelScreen(const PanelLayout& layout)
      : layout_(layout), pixels_(layout.Width(), layout.Height(), QImage::Format_RGB32) {
    pixels_.fill(Qt::magenta);
  }
  void Flush(const QImage& backing, const QRegion& region, qreal dpr) {
    const QRect panel(layout_.x, layout_.y, layout_.Width(), layout_.Height());
    for (const QRect& r : region) {
      const int left = static_cast<int>(std::ceil(r.x() * dpr));
      const int top = static_cast<int>(std::ceil(r.y() * dpr));
      const int right = static_cast<int>(std::floor((r.x() + r.width()) * dpr));
      const int bottom = static_cast<int>(std::floor((r.y() + r.height()) * dpr));
      const QRect inside = QRect(left, top, right - left, bottom - top).intersected(panel);
      for (int y = inside.top(); y <= inside.bottom(); ++y) {
        std::memcpy(pixels_.scanLine(y - layout_.y) + 4 * (inside.x() - layout_.x),
                    backing.constScanLine(y) + 4 * inside.x(), 4 * inside.width());
      }
    }
  }
  bool Shows(const PanelImage& picture) const {
    for (int y = 0; y < layout_.Height(); ++y) {
      if (std::memcmp(pixels_.constScanLine(y), picture.Row(y),
                      4 * static_cast<size_t>(layout_.Width())) != 0) {
        return false;
      }
    }
    return true;
  }

 private:
  PanelLayout layout_;
  QImage pixels_;
};

// A window system may hand a paint a buffer that holds an older frame, or anything at all
// (Wayland does). Here the buffer is filled with another colour before every paint, and only
// the paint's region reaches the screen: after every scroll step, and after paints of other
// regions, the screen shows what a fresh picture of the whole panel shows. Run at device pixel
// ratios 1, 1.25 and 2.
TEST_F(BoardWidgetTest, EveryPaintLeavesItsWholeRegionRightWhateverTheBufferHeld) {
  fakes.glyphs.SetDefaultGlyph(StripedGlyph());
  fakes.files.PutAllMessages("Scroll ABC", "Head", "split row");
  fakes.store.Put("Data", "Start", 0);
  ASSERT_NO_FATAL_FAILURE(ShowBoard());
  BoardWidget& widget = *this->widget;
  Board& board = *this->board;
  // The backing store's image, as it stands now: a scaled one hands out a new one each paint.
  auto backing = [&widget] { return static_cast<QImage*>(widget.backingStore()->paintDevice()); };
  ASSERT_EQ(backing()->format(), QImage::Format_RGB32);
  const qreal dpr = widget.devicePixelRatioF();
  const PanelLayout layout = widget.Layout();
  // Every other column of the panel, in the window's coordinates: a region no step asks for.
  QRegion evenColumns;
  for (int c = 0; c < kPanelColumns; c += 2) {
    evenColumns += QRectF((layout.x + layout.pitch * c) / dpr, layout.y / dpr, layout.pitch / dpr,
                          layout.Height() / dpr)
                       .toAlignedRect();
  }
  int steps = 0;
  PanelScreen screen(layout);
  int wrongScreens = 0;
  fakes.clock.onSleep = [&](uint32_t) {
    if (++steps > 400) {
      if (!fakes.Parts().playback.Paused()) board.OnLeftClick();
      return;
    }
    const QRegion changed = widget.Refresh();
    PanelImage fresh(layout);
    fresh.SetGapColor(OpaquePixel(board.BackgroundColor()));
    board.Paint(fresh, layout);
    const QRegion painted = steps % 5 == 0 ? changed + evenColumns : changed;
    backing()->fill(Qt::magenta);
    widget.repaint(painted);
    screen.Flush(*backing(), painted, dpr);
    if (!screen.Shows(fresh)) ++wrongScreens;
  };
  board.Start();
  EXPECT_GT(steps, 400);
  EXPECT_EQ(wrongScreens, 0);
  // The picture went through a standard and a split message.
  EXPECT_GE(fakes.files.Reads().size(), 3u);
}

}  // namespace
}  // namespace ledboard::testing
