#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <optional>

#include "panel/column_buffer.h"
#include "render/dot_strip.h"
#include "render/panel_image.h"
#include "render/panel_painter.h"

namespace ledboard {

class Board;
class QtWindowServices;

// The full-screen window of the board: it paints the panel and hands mouse, key and close
// events to the board.
class BoardWidget : public QWidget {
 public:
  // scale: a fixed scale of the panel (1 its own size); none to fit the window.
  BoardWidget(Board& board, QtWindowServices& window, std::optional<double> scale = {});

  // Covers the whole screen, with or without a window manager.
  void ShowOnScreen();
  // Where the panel lies, in device pixels, and in the window's own coordinates.
  PanelLayout Layout() const;
  QRect PanelRect() const;
  // The part of the panel whose dots differ from what the screen shows (GUI thread): the
  // columns that changed, or the whole panel after a change of phase, colours or size.
  QRegion ChangedArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Board& board_;
  QtWindowServices& window_;
  std::optional<double> scale_;
  // What the screen shows of the panel, column by column (GUI thread).
  struct Shown {
    bool valid = false;
    PanelPicture picture;
    PanelLayout layout;
    std::shared_ptr<const StripImages> upper;
    std::shared_ptr<const StripImages> lower;
    Rgb background;
  } shown_;
  // Whether the screen shows a picture of the phase in these strips, layout and background, so
  // that a column drawn anew needs only its changed dot images.
  bool ShownMatches(const PanelLayout& layout, DisplayPhase phase,
                    const std::shared_ptr<const StripImages>& upper,
                    const std::shared_ptr<const StripImages>& lower) const;
  bool asking_ = false;
  std::unique_ptr<PanelImage> image_;  // kept between paints
};

// Paints the board into `area` of a window (the device, painted with a QPainter where the
// drawing needs one): the background outside the panel (where the area reaches beyond it, or on
// an erase), then the picture's dots and gaps in the layout (device pixels, dpr of them to a
// window pixel), drawn straight into the window's backing image when there is one of that
// resolution (only the part given, when one is: the image keeps the rest), else into `own`
// whole and blitted.
void PaintBoard(const Board& board, QPaintDevice& device, QImage* backing, const QRect& area,
                bool erase, std::unique_ptr<PanelImage>& own, const PanelLayout& layout, qreal dpr,
                const PanelPicture& picture, const PanelPart* part);

}  // namespace ledboard
