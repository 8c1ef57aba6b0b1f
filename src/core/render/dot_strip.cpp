#include "render/dot_strip.h"

#include <array>
#include <cstring>

namespace ledboard {
namespace {

constexpr int kCellHeight = kDotCellHeight;
constexpr int kRowBytes = kStripWidth / 2;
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

void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Palette entry of pixel (x, y) of the strip, y counted from the top.
int EntryAt(int x, int y) {
  int v = x / kDotImageWidth;
  int column = x % kDotImageWidth;
  int cell = y / kCellHeight;
  int row = y % kCellHeight - kDiscFirstRow;
  if (row < 0 || row >= static_cast<int>(kDiscRuns.size())) return kBackgroundEntry;
  int run = kDiscRuns[row];
  int first = (kDotImageWidth - run) / 2;
  if (column < first || column >= first + run) return kBackgroundEntry;
  return (v >> (7 - cell)) & 1 ? kLitEntry : kUnlitEntry;
}

}  // namespace

std::vector<uint8_t> BuildDotStripBitmap(Rgb lit) {
  std::vector<uint8_t> b(kStripBitmapSize, 0);
  Put32(b, 0, 40);
  Put32(b, 4, kStripWidth);
  Put32(b, 8, kStripHeight);
  Put16(b, 12, 1);
  Put16(b, 14, 4);
  Put32(b, 16, 0);
  Put32(b, 20, kStripBitmapSize - kPixelOffset);
  Put32(b, 24, 0);
  Put32(b, 28, 0);
  Put32(b, 32, 16);
  Put32(b, 36, 16);
  for (int e = 0; e < 16; ++e) {
    Rgb c = e == kLitEntry ? lit : kStandardPalette[e];
    std::size_t at = kPaletteOffset + 4 * e;
    b[at] = c.blue;
    b[at + 1] = c.green;
    b[at + 2] = c.red;
    b[at + 3] = 0;
  }
  for (int y = 0; y < kStripHeight; ++y) {
    std::size_t row = kPixelOffset + static_cast<std::size_t>(kStripHeight - 1 - y) * kRowBytes;
    for (int x = 0; x < kStripWidth; x += 2) {
      b[row + x / 2] = static_cast<uint8_t>(EntryAt(x, y) << 4 | EntryAt(x + 1, y));
    }
  }
  return b;
}

StripDots DotsOfBitmap(const std::vector<uint8_t>& bitmap) {
  StripDots dots;
  for (int e = 0; e < 16; ++e) {
    const std::size_t at = kPaletteOffset + 4 * e;
    dots.palette[e] = Rgb{bitmap[at + 2], bitmap[at + 1], bitmap[at]};
  }
  // Dots 0 and 1 of image 0x80: the lit dot over the unlit one.
  const int x0 = 0x80 * kDotImageWidth;
  for (int lit = 0; lit < 2; ++lit) {
    const int cellTop = lit ? 0 : kCellHeight;
    for (int row = 0; row < kCellHeight; ++row) {
      const uint8_t* line =
          bitmap.data() + kPixelOffset +
          static_cast<std::size_t>(kStripHeight - 1 - (cellTop + row)) * kRowBytes;
      for (int c = 0; c < kDotImageWidth; ++c) {
        const uint8_t byte = line[(x0 + c) / 2];
        dots.entries[lit][row * kDotImageWidth + c] = c % 2 == 0 ? byte >> 4 : byte & 0x0F;
      }
    }
  }
  return dots;
}

std::shared_ptr<const StripImages> ImagesOfDots(const StripDots& dots, Rgb windowColor) {
  std::array<uint32_t, 16> argb{};
  for (int e = 0; e < 16; ++e) {
    Rgb c = dots.palette[e];
    if (c == Rgb{255, 255, 255}) c = windowColor;  // the mask colour
    argb[e] = OpaquePixel(c);
  }
  auto images = std::make_shared<StripImages>();
  for (int lit = 0; lit < 2; ++lit) {
    std::vector<uint32_t>& cell = images->cells[lit];
    cell.resize(dots.entries[lit].size());
    for (std::size_t i = 0; i < cell.size(); ++i) cell[i] = argb[dots.entries[lit][i]];
  }
  images->FindToggledPixels();
  return images;
}

std::shared_ptr<const StripImages> BuildStripImages(const std::vector<uint8_t>& bitmap,
                                                    Rgb windowColor) {
  return ImagesOfDots(DotsOfBitmap(bitmap), windowColor);
}

std::shared_ptr<const StripImages> ScaleStripImages(const StripImages& actual, int width,
                                                    int height) {
  auto images = std::make_shared<StripImages>();
  images->width = width;
  images->height = height;
  // The colours of the picture at its own size: around the disc, and at its middle.
  const uint32_t around = actual.cells[0][0];
  const std::size_t middle =
      static_cast<std::size_t>(actual.height / 2) * actual.width + actual.width / 2;
  // The disc of the bitmap: 18 pixels across in a 20 x 24 dot, centred.
  const double rx = 9.0 * width / kDotImageWidth;
  const double ry = 9.0 * height / kCellHeight;
  for (int lit = 0; lit < 2; ++lit) {
    const uint32_t inside = actual.cells[lit][middle];
    std::vector<uint32_t>& cell = images->cells[lit];
    cell.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const double dy = (y + 0.5 - height / 2.0) / ry;
      for (int x = 0; x < width; ++x) {
        const double dx = (x + 0.5 - width / 2.0) / rx;
        cell[static_cast<std::size_t>(y) * width + x] = dx * dx + dy * dy <= 1.0 ? inside : around;
      }
    }
  }
  images->FindToggledPixels();
  return images;
}

void StripImages::FindToggledPixels() {
  toggled.assign(static_cast<std::size_t>(height), {0, 0});
  for (int y = 0; y < height; ++y) {
    const uint32_t* unlit = cells[0].data() + static_cast<std::size_t>(y) * width;
    const uint32_t* lit = cells[1].data() + static_cast<std::size_t>(y) * width;
    int first = 0;
    while (first < width && unlit[first] == lit[first]) ++first;
    int end = width;
    while (end > first && unlit[end - 1] == lit[end - 1]) --end;
    toggled[static_cast<std::size_t>(y)] = {first, end};
  }
}

DotStrip::DotStrip(Rgb lit) : dots_(DotsOfBitmap(BuildDotStripBitmap(lit))) {}

Rgb DotStrip::Entry(int entry) const {
  std::lock_guard lock(mutex_);
  return dots_.palette[entry];
}

void DotStrip::SetEntry(int entry, Rgb c) {
  std::lock_guard lock(mutex_);
  dots_.palette[entry] = c;
}

void DotStrip::RebuildImages(Rgb windowColor) {
  // Two dots' worth of pixels: cheap enough to build under the lock.
  std::lock_guard lock(mutex_);
  auto images = ImagesOfDots(dots_, windowColor);
  // The same colours again (every clock picture sets them): the scaled pictures still hold.
  const bool sameColors =
      images_ && images_->cells[0] == images->cells[0] && images_->cells[1] == images->cells[1];
  images_ = std::move(images);
  if (!sameColors) scaled_.reset();
}

std::shared_ptr<const StripImages> DotStrip::Images() const {
  std::lock_guard lock(mutex_);
  return images_;
}

std::shared_ptr<const StripImages> DotStrip::ImagesAt(int width, int height) const {
  std::unique_lock lock(mutex_);
  std::shared_ptr<const StripImages> actual = images_;
  if (!actual || (width == actual->width && height == actual->height)) return actual;
  if (scaled_ && scaled_->width == width && scaled_->height == height) return scaled_;
  scaled_ = ScaleStripImages(*actual, width, height);
  return scaled_;
}

}  // namespace ledboard
