/*
 * Draws the panel as two rows of columns, each row made of two bands of dot images. The phase
 * decides which column words are shown: scrolling text, a still upper row over a scrolling lower
 * one, or the clock's fixed words. Words and scroll position are copied under one lock, so a
 * picture never mixes two scroll steps.
 */
#include <array>

#include "app/display_dialog.h"

namespace ledboard {
namespace {

constexpr int kColumnPitch = 21;
constexpr int kBandHeight = 192;

}  // namespace

void DisplayDialog::OnPaint(PaintTarget& target) {
  // Copy what this picture needs under the lock, then draw without it.
  std::array<ColumnWord, kPanelColumns> upper{};
  std::array<ColumnWord, kPanelColumns> lower{};
  std::shared_ptr<const StripImages> stripU;
  std::shared_ptr<const StripImages> stripL;
  int32_t phase;
  {
    std::lock_guard lock(state_.panelMutex);
    phase = state_.phase;
    uint32_t s = state_.scrollPos;
    const std::vector<ColumnWord>& c = state_.columns;
    // Positions past the text area read as 0, so the scroll may run beyond its end.
    auto word = [&](uint64_t i) -> ColumnWord { return i < kTextAreaWords ? c[i] : 0; };
    for (int i = 0; i < kPanelColumns; ++i) {
      switch (phase) {
        case kPhaseStandard:
        case kPhaseAnnouncement:
          // Even offsets feed the upper row and odd ones the lower: at s = 10, column 3 takes
          // words 16 and 17.
          upper[i] = word(uint64_t{s} + 2 * i);
          lower[i] = word(uint64_t{s} + 2 * i + 1);
          break;
        case kPhaseSplit:
          upper[i] = c[kSplitBufferStart + i];
          lower[i] = word(uint64_t{s} + i);
          break;
        case kPhaseClock:
          upper[i] = c[2 * i];
          lower[i] = c[2 * i + 1];
          break;
        default:
          break;
      }
    }
  }
  if (phase != kPhaseStandard && phase != kPhaseSplit && phase != kPhaseAnnouncement &&
      phase != kPhaseClock) {
    return;
  }
  // The shared pointers keep these images alive until the drawing is done.
  stripU = state_.stripUpper.Images();
  stripL = phase == kPhaseSplit ? state_.stripLower.Images() : stripU;
  if (!stripU || !stripL) return;
  const int x0 = state_.panelRect.left;
  const int y0 = state_.panelRect.top;
  for (int i = 0; i < kPanelColumns; ++i) {
    int x = x0 + kColumnPitch * i;
    // The low byte picks the image for a row's second band, the high byte the one for its first:
    // 0x1234 draws image 0x12 with 0x34 below it.
    target.DrawDotImage(x, y0 + kBandHeight, *stripU, static_cast<uint8_t>(upper[i] & 0xFF));
    target.DrawDotImage(x, y0 + 3 * kBandHeight, *stripL, static_cast<uint8_t>(lower[i] & 0xFF));
    target.DrawDotImage(x, y0, *stripU, static_cast<uint8_t>(upper[i] >> 8));
    target.DrawDotImage(x, y0 + 2 * kBandHeight, *stripL, static_cast<uint8_t>(lower[i] >> 8));
  }
}

}  // namespace ledboard
