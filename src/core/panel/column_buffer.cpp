/*
 * Holds a laid-out text and reads from it, by phase and scroll offset, the two rows a paint needs.
 * TakeLayout() leaves phase and offset alone, so Show() or a finished Step() is what starts a text
 * from offset 0. The lock is held per call, so a paint can fall between two calls.
 */
#include "panel/column_buffer.h"

namespace ledboard {

namespace {
constexpr std::size_t kWords = kTextAreaWords + kPanelColumns;
}  // namespace

ColumnBuffer::ColumnBuffer() : words_(kWords) {}

void ColumnBuffer::TakeLayout(std::span<const ColumnWord> words, uint32_t cells, bool clearPast) {
  const std::size_t n = std::min<std::size_t>(words.size(), kTextAreaWords);
  MutexLock lock(mutex_);
  ++changes_;
  std::copy_n(words.begin(), n, words_.data());
  // Words from written_ on are already unlit, so after 5000 words a layout of 1200 zeroes only
  // 1200 to 4999.
  if (clearPast && written_ > n) std::fill(words_.data() + n, words_.data() + written_, 0);
  written_ = clearPast ? static_cast<uint32_t>(n) : std::max<uint32_t>(written_, n);
  textCells_ = cells;
}

PanelPicture ColumnBuffer::Picture() const {
  MutexLock lock(mutex_);
  PanelPicture p;
  p.phase = phase_;
  const uint64_t s = scrollPos_;
  const ColumnWord* words = words_.data();  // the lambda runs under this lock too
  // Past the text area a column reads as unlit, not as the split buffer that follows it.
  auto word = [&](uint64_t i) -> ColumnWord { return i < kTextAreaWords ? words[i] : 0; };
  for (int i = 0; i < kPanelColumns; ++i) {
    switch (phase_) {
      case kPhaseStandard:
      case kPhaseAnnouncement:
      case kPhaseNotice:
        // Each column takes two words, so an odd offset would swap the rows.
        p.upper[i] = word(s + 2 * i);
        p.lower[i] = word(s + 2 * i + 1);
        break;
      case kPhaseSplit:
        p.upper[i] = words_[kTextAreaWords + i];
        p.lower[i] = word(s + i);
        break;
      case kPhaseClock:
        p.upper[i] = words_[2 * i];
        p.lower[i] = words_[2 * i + 1];
        break;
    }
  }
  return p;
}

DisplayPhase ColumnBuffer::Phase() const {
  MutexLock lock(mutex_);
  return phase_;
}

uint32_t ColumnBuffer::ScrollPos() const {
  MutexLock lock(mutex_);
  return scrollPos_;
}

uint64_t ColumnBuffer::Changes() const {
  MutexLock lock(mutex_);
  return changes_;
}

uint32_t ColumnBuffer::TextCells() const {
  MutexLock lock(mutex_);
  return textCells_;
}

void ColumnBuffer::SetTextCells(uint32_t cells) {
  MutexLock lock(mutex_);
  textCells_ = cells;
}

void ColumnBuffer::Show(DisplayPhase phase) {
  MutexLock lock(mutex_);
  ++changes_;
  phase_ = phase;
  scrollPos_ = 0;
}

void ColumnBuffer::SetPhase(DisplayPhase phase) {
  MutexLock lock(mutex_);
  ++changes_;
  phase_ = phase;
}

// Here only the trailing blank is in view: 10 cells end at 128 when split, at 416 otherwise.
uint32_t ColumnBuffer::EndLocked() const {
  // One panel width of unlit columns before and after the cells.
  return phase_ == kPhaseSplit ? textCells_ * 8 + kPanelColumns
                               : textCells_ * 32 + 2 * kPanelColumns;
}

bool ColumnBuffer::ScrolledOff() const {
  MutexLock lock(mutex_);
  return scrollPos_ >= EndLocked();
}

void ColumnBuffer::Advance(uint32_t advance) {
  MutexLock lock(mutex_);
  ++changes_;
  scrollPos_ += advance;
}

bool ColumnBuffer::Step(uint32_t advance, DisplayPhase next) {
  MutexLock lock(mutex_);
  ++changes_;
  scrollPos_ += advance;
  // The end depends on the phase, so it is tested before phase_ becomes next.
  if (scrollPos_ < EndLocked()) return false;
  scrollPos_ = 0;
  phase_ = next;
  return true;
}

}  // namespace ledboard
