/*
 * Draws a strip's dots in three stages: palette entries for an unlit and a lit disc, pixels of
 * those entries in the current palette, and pixels for another dot size. DotStrip guards the
 * palette and the finished pictures with one lock and replaces pictures instead of changing them,
 * so a painter that holds an older picture can go on using it.
 */
#include "render/dot_strip.h"

#include <array>

namespace ledboard {
namespace {

constexpr int kCellHeight = kDotCellHeight;
// Width of the disc in each of its 18 rows; with 3 rows of background above, 3 remain below in a
// 24-row cell.
constexpr std::array<int, 18> kDiscRuns = {6,  10, 12, 14, 16, 16, 18, 18, 18,
                                           18, 18, 18, 16, 16, 14, 12, 10, 6};
constexpr int kDiscFirstRow = 3;

// The standard 16-colour palette.
constexpr std::array<Rgb, 16> kStandardPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// Palette entry of pixel (column, row) of a dot's cell.
int EntryAt(int column, int row, bool lit) {
  row -= kDiscFirstRow;
  if (row < 0 || row >= static_cast<int>(kDiscRuns.size())) return kBackgroundEntry;
  const int run = kDiscRuns[row];
  // Centres the run: in the disc's top row 6 of 20 pixels are drawn, from column 7 to column 12.
  const int first = (kDotImageWidth - run) / 2;
  if (column < first || column >= first + run) return kBackgroundEntry;
  return lit ? kLitEntry : kUnlitEntry;
}

}  // namespace

StripDots DrawStripDots(Rgb lit) {
  StripDots dots;
  dots.palette = kStandardPalette;
  dots.palette[kLitEntry] = lit;
  for (int l = 0; l < 2; ++l) {
    for (int row = 0; row < kCellHeight; ++row) {
      for (int c = 0; c < kDotImageWidth; ++c) {
        dots.entries[l][row * kDotImageWidth + c] = static_cast<uint8_t>(EntryAt(c, row, l == 1));
      }
    }
  }
  return dots;
}

std::shared_ptr<const StripImages> ImagesOfDots(const StripDots& dots, Rgb windowColor) {
  std::array<uint32_t, 16> argb{};
  for (int e = 0; e < 16; ++e) {
    Rgb c = dots.palette[e];
    // The test is on the colour, not the entry, so every white entry turns into the window colour.
    // The unlit entry starts out white, so unlit dots blend into the window until they are
    // recoloured.
    if (c == Rgb{255, 255, 255}) c = windowColor;  // see-through
    argb[e] = OpaquePixel(c);
  }
  auto images = std::make_shared<StripImages>();
  for (int lit = 0; lit < 2; ++lit) {
    std::vector<uint32_t>& cell = images->cells[lit];
    cell.resize(dots.entries[lit].size());
    for (std::size_t i = 0; i < cell.size(); ++i) cell[i] = argb[dots.entries[lit][i]];
  }
  return images;
}

std::shared_ptr<const StripImages> ScaleStripImages(const StripImages& actual, int width,
                                                    int height) {
  auto images = std::make_shared<StripImages>();
  images->width = width;
  images->height = height;
  // The colours of the picture at its own size: around the disc, and at its middle.
  const uint32_t around = actual.cells[0][0];
  // In a 20 x 24 cell this is row 12, column 10, well inside the disc, while pixel 0 is a corner
  // outside it.
  const std::size_t middle =
      static_cast<std::size_t>(actual.height / 2) * actual.width + actual.width / 2;
  // The disc: 18 pixels across in a 20 x 24 dot, centred.
  const double rx = 9.0 * width / kDotImageWidth;
  const double ry = 9.0 * height / kCellHeight;
  for (int lit = 0; lit < 2; ++lit) {
    const uint32_t inside = actual.cells[lit][middle];
    std::vector<uint32_t>& cell = images->cells[lit];
    cell.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      // Distances are taken from pixel centres, as fractions of the radius. At 40 x 48 both radii
      // are 18, so in row 23 column 1 gives dx of about -1.03 and is background, while column 2
      // gives about -0.97 and belongs to the disc.
      const double dy = (y + 0.5 - height / 2.0) / ry;
      for (int x = 0; x < width; ++x) {
        const double dx = (x + 0.5 - width / 2.0) / rx;
        cell[static_cast<std::size_t>(y) * width + x] = dx * dx + dy * dy <= 1.0 ? inside : around;
      }
    }
  }
  return images;
}

DotStrip::DotStrip(Rgb lit) : dots_(DrawStripDots(lit)) {}

Rgb DotStrip::Entry(int entry) const {
  MutexLock lock(mutex_);
  return dots_.palette[entry];
}

// Changes the palette alone; the pictures keep their old colours until RebuildImages runs, so
// several entries can be set before one rebuild.
void DotStrip::SetEntry(int entry, Rgb c) {
  MutexLock lock(mutex_);
  dots_.palette[entry] = c;
}

void DotStrip::RebuildImages(Rgb windowColor) {
  // Two dots' worth of pixels: cheap enough to build under the lock.
  MutexLock lock(mutex_);
  auto images = ImagesOfDots(dots_, windowColor);
  // The same colours again (every clock picture sets them): the scaled pictures still hold.
  const bool sameColors =
      images_ && images_->cells[0] == images->cells[0] && images_->cells[1] == images->cells[1];
  images_ = std::move(images);
  if (!sameColors) scaled_.reset();
}

std::shared_ptr<const StripImages> DotStrip::Images() const {
  MutexLock lock(mutex_);
  return images_;
}

std::shared_ptr<const StripImages> DotStrip::ImagesAt(int width, int height) const {
  MutexLock lock(mutex_);
  std::shared_ptr<const StripImages> actual = images_;
  // Before the first RebuildImages there is no picture, and the result is null.
  if (!actual || (width == actual->width && height == actual->height)) return actual;
  if (scaled_ && scaled_->width == width && scaled_->height == height) return scaled_;
  // Just one scaled size is kept, so callers that alternate between two sizes redraw the dots on
  // every call.
  scaled_ = ScaleStripImages(*actual, width, height);
  return scaled_;
}

}  // namespace ledboard
