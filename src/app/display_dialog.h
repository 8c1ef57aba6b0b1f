#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "app/panel_state.h"
#include "platform/platform.h"
#include "render/color_index.h"
#include "render/paint_target.h"
#include "text/glyph_packer.h"
#include "text/glyph_result.h"

namespace ledboard {

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kScheduleTimer = 1;
inline constexpr int kClockTimer = 2;
inline constexpr uint32_t kTimerPeriodMs = 1000;

// The sleep of one scroll step for a speed setting: a speed of 0 (only from a hand-edited
// store) still sleeps a millisecond, so that a worker never spins.
inline uint32_t StepDelay(uint16_t speed) { return speed == 0 ? 1 : speed; }

// The clock's blink state, one for the whole process: every clock picture toggles it.
extern std::atomic<int32_t> colonShown;

// The board: its state and every handler of the display window. It draws and talks to the user
// only through the platform, so it runs in tests without a display.
class DisplayDialog {
 public:
  // Reads every setting and builds the fonts (the window does not exist yet).
  explicit DisplayDialog(const Platform& platform);
  // Waits for every worker still running.
  ~DisplayDialog();
  DisplayDialog(const DisplayDialog&) = delete;
  DisplayDialog& operator=(const DisplayDialog&) = delete;

  PanelState& State() { return state_; }
  const Platform& GetPlatform() const { return platform_; }

  // Window lifecycle and mouse.
  int OnCreate();
  bool OnInitDialog();
  void OnLButtonDown();
  void OnRButtonDown();
  void OnClose();
  // Returns true when the command was swallowed.
  bool OnCommand(int id);
  void OnTimer(int id);
  void StartPlaybackWorker();
  // Stops and waits for both workers; safe to call more than once.
  void StopWorkers();

  // Dot strips and the window background.
  void RecolorUpperStrip(uint8_t color, uint8_t role);
  void RecolorLowerStrip(uint8_t color, uint8_t role);
  void SetUpperStripColors(uint8_t unlit, uint8_t lit, uint8_t background);
  void SetLowerStripColors(uint8_t unlit, uint8_t lit, uint8_t background);
  void RebuildStripImages(DotStrip& strip);
  // The colour of the window background brush (ctlColorIndex).
  Rgb OnCtlColor();

  // Draws the 48 x 32 dots at the panel's corner (the background is the caller's).
  void OnPaint(PaintTarget& target);

  // Glyphs into the column buffer.
  GlyphResult RasterizeChar16(uint16_t code, uint16_t cell);
  GlyphResult RasterizeWideChar16(uint16_t code, uint16_t cell);
  GlyphResult RasterizeChar32(uint16_t code, uint16_t cell);
  GlyphResult RasterizeWideChar32(uint16_t code, uint16_t cell);
  GlyphResult RasterizeClockChar(uint16_t code, uint16_t cell);

  // Text layouts.
  void LayoutStandardText();
  void LayoutSplitText();
  void BlankSpan32(uint16_t start);
  void BlankSpan16(uint16_t start);
  void LayoutClockText();
  void WidenClockRow();

  // Message files and playback.
  int LoadMessageFile(std::string name);
  void RunPlayback();
  void NextMessage();
  void CopyToSplitBuffer();

  // Time.
  void ShowClock();
  void ComposeTimeAnnouncement();

  // Schedule mode.
  void CheckSchedule();
  void StartScheduleWorker();
  void RunSchedule();
  void ClearPanel();

  // Settings.
  void EditSettings();
  void ReselectFont16();
  void ReselectFont32();
  void SaveFontSettings();

 private:
  enum class Layout { kStandard, kSplit };
  GlyphResult Rasterize(FontSlot& slot, uint32_t code, uint16_t cell, uint32_t limit,
                        GlyphPacker pack);
  void LayoutText(Layout layout);
  void RecolorStrip(DotStrip& strip, uint8_t color, uint8_t role, bool upper);
  void SetStripColors(DotStrip& strip, uint8_t unlit, uint8_t lit, uint8_t background, bool upper);
  bool StripDataAtHand();
  void MoveBackgroundTo(uint8_t color);
  void RunModeChoice();
  void JoinFinishedPlaybackWorker();
  void JoinScheduleWorker();
  void ScrollScheduleMessage(uint32_t advance, bool split);
  // Loads and lays out standard message n, or both rows of split message n.
  void LoadStandardMessage(int n);
  void LoadSplitMessage(int n);
  // The strip colours of a standard picture, or of a split message (lower strip first).
  void ShowStandardColors();
  void ShowSplitColors();

  const Platform platform_;
  PanelState state_;
  std::thread playbackThread_;
  std::atomic<bool> playbackEnded_{true};
  std::thread scheduleThread_;
  std::atomic<bool> scheduleEnded_{true};
};

}  // namespace ledboard
