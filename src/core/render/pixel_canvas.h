#pragma once

#include <cstddef>
#include <cstdint>

#include "render/paint_target.h"

namespace ledboard {

// Draws dot images straight into pixels (0xFFRRGGBB) held by someone else: a window's backing
// store, or an image of the panel. Every pixel of a dot image, and of the gap right of it up
// to the next column, is written when it lies inside the clip rectangle; none outside it. So a
// paint can draw the part of the panel a region covers without a picture of the whole panel
// kept beside the window's own buffer.
//
// Threads: one thread at a time, that of whoever owns the pixels.
class PixelCanvas : public PaintTarget {
 public:
  // `pixels` holds an area of width x height pixels whose top-left one is (left, top) in the
  // coordinates dots are drawn at, `stride` pixels from one row to the next; columns of dots
  // stand `pitch` pixels apart.
  PixelCanvas(uint32_t* pixels, std::size_t stride, int left, int top, int width, int height,
              int pitch);

  // The colour of the gap right of each dot image.
  void SetGapColor(uint32_t argb) { gapColor_ = argb; }
  // Only pixels inside this rectangle (and the area) are written from now on; at first the
  // whole area.
  void Clip(int left, int top, int width, int height);

  void DrawDotImage(int x, int y, const StripImages& strip, uint8_t index,
                    uint8_t dots = 0xFF) override;

 private:
  uint32_t* pixels_;
  std::size_t stride_;
  int left_;
  int top_;
  int right_;
  int bottom_;
  int pitch_;
  uint32_t gapColor_ = 0xFF000000u;
  // The clip, in drawing coordinates: [clipLeft_, clipRight_) x [clipTop_, clipBottom_).
  int clipLeft_;
  int clipTop_;
  int clipRight_;
  int clipBottom_;
};

}  // namespace ledboard
