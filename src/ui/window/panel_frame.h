#pragma once

#include <QImage>
#include <QRegion>
#include <memory>

#include "panel/column_buffer.h"
#include "panel/panel_geometry.h"
#include "render/dot_strip.h"
#include "render/panel_image.h"

class QPaintDevice;

namespace ledboard {

class Board;

// Where a layout's panel lies in a window's own (logical) coordinates: every pixel it touches.
QRect PanelInWindow(const PanelLayout& layout, qreal dpr);

// The board's own picture of the panel, kept from one frame to the next. An update draws into
// it only the dots that changed and says which part of the window they cover; a paint copies
// whatever region it is given from it. Nothing relies on what a window system's buffer kept
// from an earlier frame: on Wayland, and under Xwayland, a paint may get a buffer that holds
// an older frame or nothing at all.
//
// Threads: GUI thread only.
class PanelFrame {
 public:
  // Brings the picture up to what the board shows now, in the layout; returns the part of the
  // window (in its own, logical coordinates) whose pixels changed: of each column the rows of
  // the dots that changed, the panel after a change of phase or colours, the whole window when
  // the layout or the background changed.
  QRegion Update(const Board& board, const PanelLayout& layout, qreal dpr, const QRect& window);
  // The same for a picture taken from the board's columns earlier.
  QRegion Update(const Board& board, const PanelPicture& now, const PanelLayout& layout, qreal dpr,
                 const QRect& window);
  // Whether the picture holds a panel in this layout and background, so that a paint can copy
  // from it without an update.
  bool Holds(const PanelLayout& layout, Rgb background) const;
  // Paints `region` (logical coordinates) of the window onto `device`: the panel from the
  // picture, the background around it.
  void Paint(QPaintDevice& device, const QRegion& region, qreal dpr) const;

  const PanelImage* Image() const { return image_.get(); }

 private:
  bool Continues(const PanelLayout& layout, DisplayPhase phase,
                 const std::shared_ptr<const StripImages>& upper,
                 const std::shared_ptr<const StripImages>& lower, Rgb background) const;

  std::unique_ptr<PanelImage> image_;
  PanelPicture picture_;
  PanelLayout layout_;
  std::shared_ptr<const StripImages> upper_;
  std::shared_ptr<const StripImages> lower_;
  Rgb background_;
};

}  // namespace ledboard
