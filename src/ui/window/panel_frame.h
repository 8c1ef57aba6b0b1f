#pragma once

#include <QRegion>
#include <memory>

#include "panel/column_buffer.h"
#include "panel/panel_geometry.h"
#include "render/dot_strip.h"

class QPaintDevice;

namespace ledboard {

class Board;

// Where a layout's panel lies in a window's own (logical) coordinates: every pixel it touches.
QRect PanelInWindow(const PanelLayout& layout, qreal dpr);

// What the window shows of the panel, kept from one frame to the next: the dots of the last
// picture and the strips they are drawn from. An update takes the board's picture and says
// which part of the window changed with it (the dots that changed); a paint draws whatever
// region it is given, dot by dot, straight into the window's buffer. Nothing relies on what a
// window system's buffer kept from an earlier frame: on Wayland, and under Xwayland, a paint
// may get a buffer that holds an older frame or nothing at all. No picture of the panel's
// pixels is kept beside that buffer: at 1280 x 1024 it would be a megabyte more for the same
// pixels, and drawing the dots of a region costs no more than copying them.
//
// Threads: GUI thread only.
class PanelFrame {
 public:
  // Takes what the board shows now, in the layout; returns the part of the
  // window (in its own, logical coordinates) whose pixels changed: of each column the rows of
  // the dots that changed, the panel after a change of phase or colours, the whole window when
  // the layout or the background changed.
  QRegion Update(const Board& board, const PanelLayout& layout, qreal dpr, const QRect& window);
  // The same for a picture taken from the board's columns earlier.
  QRegion Update(const Board& board, const PanelPicture& now, const PanelLayout& layout, qreal dpr,
                 const QRect& window);
  // Whether a panel in this layout and background is held, so that a paint can draw it
  // without an update.
  bool Holds(const PanelLayout& layout, Rgb background) const;
  // Paints `region` (logical coordinates) of the window onto `device`: the panel's dots, the
  // background around them.
  void Paint(QPaintDevice& device, const QRegion& region, qreal dpr) const;

 private:
  bool Continues(const PanelLayout& layout, DisplayPhase phase,
                 const std::shared_ptr<const StripImages>& upper,
                 const std::shared_ptr<const StripImages>& lower, Rgb background) const;

  PanelPicture picture_;
  PanelLayout layout_;
  std::shared_ptr<const StripImages> upper_;
  std::shared_ptr<const StripImages> lower_;
  Rgb background_;
};

}  // namespace ledboard
