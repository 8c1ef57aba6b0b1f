#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "panel/panel_geometry.h"
#include "platform/window_services.h"

namespace ledboard {

inline constexpr std::size_t kStripBitmapSize = 491624;
inline constexpr int kStripWidth = 5120;
inline constexpr int kStripHeight = kDotImageHeight;
inline constexpr std::size_t kPaletteOffset = 40;
inline constexpr std::size_t kPixelOffset = 104;
inline constexpr int kUnlitEntry = 15;
inline constexpr int kLitEntry = 9;
inline constexpr int kBackgroundEntry = 0;

// The 16-colour bitmap of 256 dot images (header, palette, 4-bit pixels, bottom row first).
// lit is palette entry 9: red for the upper strip, blue for the lower one.
std::vector<uint8_t> BuildDotStripBitmap(Rgb lit);

// The drawable images of one strip, 0xFFRRGGBB: image v (the strip's pixel columns 20v to
// 20v + 19) is stored whole, row by row, so that drawing it reads one contiguous block.
struct StripImages {
  std::vector<uint32_t> pixels;
  const uint32_t* Image(int v) const {
    return pixels.data() + static_cast<std::size_t>(v) * kDotImageWidth * kStripHeight;
  }
  // Pixel (x, y) of the strip as a whole.
  uint32_t Pixel(int x, int y) const {
    return Image(x / kDotImageWidth)[y * kDotImageWidth + x % kDotImageWidth];
  }
};

// Builds the images from the bitmap; white pixels are drawn in windowColor, as a masked image
// list draws them.
std::shared_ptr<const StripImages> BuildStripImages(const std::vector<uint8_t>& bitmap,
                                                    Rgb windowColor);

// One strip: the writable bitmap copy and the images painting draws from. Painting takes the
// images by reference count, so a rebuild never hands it a half-built strip.
// Threads: any thread may recolour or read; the bitmap and the images are under the lock.
class DotStrip {
 public:
  explicit DotStrip(Rgb lit);

  Rgb Entry(int entry) const;
  void SetEntry(int entry, Rgb color);
  void RebuildImages(Rgb windowColor);
  std::shared_ptr<const StripImages> Images() const;

 private:
  mutable std::mutex mutex_;
  std::vector<uint8_t> bitmap_;
  std::shared_ptr<const StripImages> images_;
};

}  // namespace ledboard
