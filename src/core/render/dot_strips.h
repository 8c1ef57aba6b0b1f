#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/window_services.h"
#include "render/color_index.h"
#include "render/dot_strip.h"

namespace ledboard {

// The board's two dot strips and the window background. The upper strip draws standard
// messages, the clock and the upper row of a split message; the lower strip the lower row. The
// window background follows the upper strip's background colour.
//
// Threads: recoloured by whichever thread shows a message or applies settings, read by the
// GUI thread's paints; each strip locks itself and the background index is atomic.
class DotStrips {
 public:
  explicit DotStrips(WindowServices& window);

  // Builds both strips' images (the window and its colours exist).
  void Build();
  // One colour of a strip: colour 0 to 7 (another value keeps the colour) for a role; the
  // strip's images are rebuilt.
  void RecolorUpper(uint8_t color, ColorRole role);
  void RecolorLower(uint8_t color, ColorRole role);
  // All three colours of a strip at once.
  void SetUpperColors(uint8_t unlit, uint8_t lit, uint8_t background);
  void SetLowerColors(uint8_t unlit, uint8_t lit, uint8_t background);

  // The colour of the window background; an index outside the table paints black.
  Rgb Background() const;
  uint8_t BackgroundIndex() const { return background_.load(); }
  // The strips' dot pictures at a dot size (their own size by default).
  std::shared_ptr<const StripImages> UpperImages(int width = kDotImageWidth,
                                                 int height = kDotCellHeight) const {
    return upper_.ImagesAt(width, height);
  }
  std::shared_ptr<const StripImages> LowerImages(int width = kDotImageWidth,
                                                 int height = kDotCellHeight) const {
    return lower_.ImagesAt(width, height);
  }

 private:
  void Rebuild(DotStrip& strip);
  // A new background index erases the window.
  void MoveBackgroundTo(uint8_t color);

  WindowServices& window_;
  DotStrip upper_{Rgb{255, 0, 0}};
  DotStrip lower_{Rgb{0, 0, 255}};
  std::atomic<uint8_t> background_{0};
};

}  // namespace ledboard
