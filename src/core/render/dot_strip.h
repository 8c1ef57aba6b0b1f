#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "panel/panel_geometry.h"
#include "platform/mutex.h"
#include "platform/window_services.h"

namespace ledboard {

// The palette entries a dot is drawn in.
inline constexpr int kUnlitEntry = 15;
inline constexpr int kLitEntry = 9;
inline constexpr int kBackgroundEntry = 0;

// A colour as an opaque pixel of the images (0xFFRRGGBB).
constexpr uint32_t OpaquePixel(Rgb c) {
  return 0xFF000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
}

// What the dots of one strip are drawn from, 0xFFRRGGBB: every dot image of the strip is eight
// dots stacked, each the unlit or the lit picture of width x height pixels (bit 7 of the image
// number the top dot), so the two pictures are all a strip needs.
struct StripImages {
  int width = kDotImageWidth;
  int height = kDotCellHeight;
  std::vector<uint32_t> cells[2];  // unlit, lit; row by row
  const uint32_t* Cell(bool lit) const { return cells[lit ? 1 : 0].data(); }
  // Pixel (x, y) of the strip as its 256 images side by side (image v from x = width * v).
  friend bool operator==(const StripImages& a, const StripImages& b) {
    return a.width == b.width && a.height == b.height && a.cells[0] == b.cells[0] &&
           a.cells[1] == b.cells[1];
  }
  uint32_t Pixel(int x, int y) const {
    const int v = x / width;
    const bool lit = (v >> (7 - y / height)) & 1;
    return cells[lit ? 1 : 0][static_cast<std::size_t>(y % height) * width + x % width];
  }
};

// What a strip draws its dots from: a 16-colour palette, and the palette entry of every pixel
// of the unlit and the lit dot; all 256 images are stacks of these two dots.
struct StripDots {
  std::array<Rgb, 16> palette{};
  std::array<std::array<uint8_t, kDotImageWidth * kDotCellHeight>, 2> entries{};  // unlit, lit
};
// A strip's dots as first drawn: a disc 18 pixels across in its 20 x 24 cell, in the standard
// 16 colours with `lit` as entry 9 (red for the upper strip, blue for the lower one).
StripDots DrawStripDots(Rgb lit);
// The two pictures of the dots in their palette. White is the pictures' see-through colour:
// its pixels show the window colour.
std::shared_ptr<const StripImages> ImagesOfDots(const StripDots& dots, Rgb windowColor);

// The same dots at another size, drawn there (not enlarged): a disc of the same proportions in
// their colours, crisp at every size.
std::shared_ptr<const StripImages> ScaleStripImages(const StripImages& actual, int width,
                                                    int height);

// One strip: its dots with their writable palette, and the images painting draws from.
// Painting takes the images by reference count, so a rebuild never hands it a half-built strip.
// Threads: any thread may recolour or read; the dots and the images are under the lock.
class DotStrip {
 public:
  explicit DotStrip(Rgb lit);

  Rgb Entry(int entry) const;
  void SetEntry(int entry, Rgb color);
  void RebuildImages(Rgb windowColor);
  // The pictures at their own size (20 x 24).
  std::shared_ptr<const StripImages> Images() const;
  // The pictures at width x height; made once for each rebuild and size.
  std::shared_ptr<const StripImages> ImagesAt(int width, int height) const;

 private:
  mutable Mutex mutex_;
  StripDots dots_ GUARDED_BY(mutex_);
  std::shared_ptr<const StripImages> images_ GUARDED_BY(mutex_);
  // Of images_, at the last size asked.
  mutable std::shared_ptr<const StripImages> scaled_ GUARDED_BY(mutex_);
};

}  // namespace ledboard
