#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/font_slot.h"
#include "platform/log_font.h"
#include "render/dot_strip.h"

namespace ledboard {

// 16 stacked dots of one panel column: bit 15 the top dot, a set bit a lit dot.
using ColumnWord = uint16_t;

inline constexpr int kPanelColumns = 48;
inline constexpr int kPanelRows = 32;
inline constexpr uint32_t kTextAreaWords = 0x60000;
inline constexpr uint32_t kSplitBufferStart = kTextAreaWords;
inline constexpr uint32_t kColumnWords = kTextAreaWords + kPanelColumns;
inline constexpr uint32_t kTextBufferSize = 2048;
inline constexpr uint32_t kMaxMessageBytes = 2047;

// Values of PanelState::phase.
enum DisplayPhase : int32_t {
  kPhaseStandard = 0,
  kPhaseSplit = 1,
  kPhaseAnnouncement = 2,
  kPhaseClock = 4,
};

struct PanelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// The board's state, shared by the window's thread and the two workers. Flags and counters
// are atomics; the column buffer and the phase/offset pair painting reads together are changed
// under panelMutex, so that a paint sees one consistent picture.
struct PanelState {
  std::atomic<int32_t> scheduleRunFlag{0};
  std::atomic<int32_t> scheduleMode{0};
  std::atomic<int32_t> scheduleTimerOn{0};
  std::atomic<int32_t> savedScheduleTimerOn{0};
  std::atomic<int32_t> showModeDialog{0};
  FontSlot font16;
  LogFont logFont16;
  FontSlot font32;
  LogFont logFont32;
  FontSlot clockFont;
  LogFont clockLogFont;
  DotStrip stripUpper{Rgb{255, 0, 0}};
  DotStrip stripLower{Rgb{0, 0, 255}};
  PanelRect panelRect;
  std::atomic<uint32_t> scrollPos{0};
  std::atomic<uint16_t> commentSpeed{0};
  std::atomic<uint16_t> splitSpeed{0};
  std::atomic<uint32_t> textLength{0};
  int32_t glyphAngle = 0;
  std::atomic<int32_t> phase{kPhaseStandard};
  std::atomic<uint8_t> ctlColorIndex{0};
  std::atomic<uint8_t> messageNumber{1};
  std::atomic<uint8_t> colorStdOn{0};
  std::atomic<uint8_t> colorStdOff{0};
  std::atomic<uint8_t> colorStdBack{0};
  std::atomic<uint8_t> colorUpperOn{0};
  std::atomic<uint8_t> colorUpperOff{0};
  std::atomic<uint8_t> colorLowerOn{0};
  std::atomic<uint8_t> colorLowerOff{0};
  std::atomic<uint8_t> colorSplitBack{0};
  std::atomic<int32_t> stripHeaderFound{0};
  std::atomic<int32_t> closing{0};
  std::atomic<int32_t> paused{0};
  std::atomic<int32_t> announceTime{0};
  std::atomic<int32_t> startingUp{0};
  std::atomic<int32_t> clockMode{0};
  std::atomic<int32_t> clockTimerOn{0};
  std::atomic<int32_t> closeRequested{0};
  std::atomic<int32_t> scheduleEmpty{0};
  std::atomic<int32_t> clockArmed{0};
  // True while a playback or schedule worker runs (the thread references of the board).
  std::atomic<bool> worker{false};
  std::atomic<bool> scheduleBusy{false};
  std::vector<ColumnWord> columns = std::vector<ColumnWord>(kColumnWords, 0);
  std::atomic<int32_t> scheduleHour[11] = {};
  std::atomic<int32_t> scheduleMin[11] = {};
  std::atomic<int32_t> scheduleCurrent{0};
  std::atomic<int32_t> scheduleLastHour{0};
  std::atomic<int32_t> scheduleLastMin{0};
  std::string scheduleComment[11];  // under scheduleMutex
  std::string scheduleSplit[11];    // under scheduleMutex
  uint8_t textBuffer[kTextBufferSize] = {};

  mutable std::mutex panelMutex;
  mutable std::mutex scheduleMutex;
};

}  // namespace ledboard
