#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "panel/display_phase.h"
#include "panel/panel_geometry.h"
#include "panel/zeroed_array.h"
#include "platform/mutex.h"

namespace ledboard {

// 16 stacked dots of one panel column: bit 15 the top dot, a set bit a lit dot.
using ColumnWord = uint16_t;

// The longest text a message holds, in bytes.
inline constexpr uint32_t kMaxTextBytes = 2047;
// The words the longest layout needs: the standard one, where a byte takes at most three cells
// (a line feed) of 32 words, with a panel width of blank columns (two words each) on each side.
// A split layout's cells are 8 words: five of them a byte need fewer.
inline constexpr uint32_t kTextAreaWords = 2 * 2 * kPanelColumns + kMaxTextBytes * 3 * 32;
// The words a layout of that many cells writes, from word 0 on.
constexpr uint32_t LayoutWords(bool standard, uint32_t cells) {
  return standard ? 2 * 2 * kPanelColumns + 32 * cells : 2 * kPanelColumns + 8 * cells;
}

// The words a layout writes: the text area and the 48-word split buffer (the still upper row
// of a split message, and the clock's staging row).
struct ColumnSpans {
  std::span<ColumnWord> text;
  std::span<ColumnWord, kPanelColumns> split;
};

// One picture of the panel as painting needs it: the 48 upper and lower words of each column.
struct PanelPicture {
  DisplayPhase phase = kPhaseStandard;
  std::array<ColumnWord, kPanelColumns> upper{};
  std::array<ColumnWord, kPanelColumns> lower{};
};

// The column buffer with what says how to read it: the phase, the scroll offset and the number
// of character cells laid out. Every change and every picture taken happen under one lock, so
// a paint never sees a layout half made or an offset that does not belong to its phase.
//
// Threads: written by whichever thread shows a message (a playback or schedule worker, or the
// GUI thread for the clock and at start-up; the board sees that only one does at a time), read
// by the GUI thread's paints. All through the lock.
class ColumnBuffer {
 public:
  ColumnBuffer();

  // Runs edit(ColumnSpans) under the lock; the text words it writes lie below `reach`.
  template <typename Fn>
  void Edit(Fn&& edit, uint32_t reach = kTextAreaWords) {
    MutexLock lock(mutex_);
    ++changes_;
    written_ = std::max(written_, std::min(reach, kTextAreaWords));
    edit(ColumnSpans{
        std::span<ColumnWord>(words_.data(), kTextAreaWords),
        std::span<ColumnWord, kPanelColumns>(words_.data() + kTextAreaWords, kPanelColumns)});
  }
  // Takes a layout made outside the lock, from word 0 on, with its cells, in one short step.
  // A standard layout clears what earlier ones left past it; a split one leaves it.
  void TakeLayout(std::span<const ColumnWord> words, uint32_t cells, bool clearPast);
  PanelPicture Picture() const;

  DisplayPhase Phase() const;
  uint32_t ScrollPos() const;
  // How many times the buffer has been changed: it grows while the panel moves, and stands
  // still when whatever shows a message is stuck.
  uint64_t Changes() const;
  // Cells of the text laid out last; the scroll ends one panel width after them.
  uint32_t TextCells() const;
  void SetTextCells(uint32_t cells);
  // Shows phase from the start of its text (offset 0).
  void Show(DisplayPhase phase);
  // Shows phase at the offset as it stands (a still picture ignores it).
  void SetPhase(DisplayPhase phase);
  // Whether the offset has reached the end of the text of the phase shown.
  bool ScrolledOff() const;
  // Moves the offset on by advance words.
  void Advance(uint32_t advance);
  // Moves the offset on by advance words; once the text has scrolled off, starts `next` at
  // offset 0 instead and returns true.
  bool Step(uint32_t advance, DisplayPhase next);

 private:
  uint32_t EndLocked() const REQUIRES(mutex_);

  mutable Mutex mutex_;
  // The text area, then the split buffer: a board of short messages never holds the pages of
  // the longest one.
  ZeroedArray<ColumnWord> words_ GUARDED_BY(mutex_);
  DisplayPhase phase_ GUARDED_BY(mutex_) = kPhaseStandard;
  uint32_t scrollPos_ GUARDED_BY(mutex_) = 0;
  uint32_t textCells_ GUARDED_BY(mutex_) = 0;
  // The text words below it may be lit; the rest are unlit.
  uint32_t written_ GUARDED_BY(mutex_) = 0;
  uint64_t changes_ GUARDED_BY(mutex_) = 0;
};

}  // namespace ledboard
