#pragma once

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/board.h"
#include "board/board_parts.h"
#include "cp932.h"
#include "platform/platform.h"

namespace ledboard::testing {

struct ShownBox {
  std::string text;
  std::string caption;
  MessageIcon icon;
  MessageButtons buttons;
};

// Records what the board asks of its window and answers message boxes from a script.
class FakeWindow : public WindowServices {
 public:
  MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon,
                            MessageButtons buttons) override;
  void ShowPointer(bool show) override { cursor += show ? 1 : -1; }
  void RequestRepaint() override {
    ++repaints;
    if (onRepaint) onRepaint(false);
  }
  void RequestErase() override {
    ++repaints;
    ++erasures;
    if (onRepaint) onRepaint(true);
  }
  void StartScheduleTimer() override { scheduleTimer = true; }
  void StopScheduleTimer() override { scheduleTimer = false; }
  void StartClockTimer() override { clockTimer = true; }
  void StopClockTimer() override { clockTimer = false; }
  void RequestClose() override { ++closesRequested; }
  void Quit() override { ++quits; }
  Rgb WindowColor() override { return windowColor; }
  void WaitUntil(const std::function<bool()>& done) override;
  void WakeWaiters() override;
  bool ModalOpen() const override { return modalOpen; }
  std::optional<std::string> SwitchDisplay(bool on) override {
    if (!displayRefusal.empty()) return displayRefusal;
    displaySwitches.push_back(on);
    return std::nullopt;
  }

  std::vector<ShownBox> Boxes();
  void ClearBoxes();
  // Answers for Yes/No boxes, taken in order; No when the script is empty.
  void ScriptAnswers(std::initializer_list<MessageAnswer> answers);
  // Called for every box before it is answered (on the thread that shows it).
  std::function<void(const ShownBox&)> onBox;
  // Called for every repaint request, with whether it erases.
  std::function<void(bool erase)> onRepaint;

  std::atomic<int> cursor{0};
  std::atomic<int> repaints{0};
  std::atomic<int> erasures{0};
  std::atomic<int> closesRequested{0};
  std::atomic<int> quits{0};
  std::atomic<bool> scheduleTimer{false};
  std::atomic<bool> clockTimer{false};
  std::atomic<bool> modalOpen{false};
  // What the display power said, in order; a refusal, when set, is every switch's answer.
  std::vector<bool> displaySwitches;
  std::string displayRefusal;
  Rgb windowColor{255, 255, 255};

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  uint64_t wakes_ = 0;
  std::vector<ShownBox> boxes_;
  std::deque<MessageAnswer> answers_;
};

// Time that passes only when the board sleeps.
class FakeClock : public Clock {
 public:
  FakeClock();
  LocalTime Now() override;
  void Sleep(uint32_t ms, std::stop_token stop = {}) override;

  // Sets the local time (seconds are whole; sleeping adds milliseconds).
  void Set(int year, int month0, int day, int hour, int minute, int second = 0);
  void Advance(uint64_t ms);
  uint64_t ElapsedMs() const { return elapsedMs_; }
  int Sleeps() const { return sleeps_; }
  // Called after every sleep, with its length (on the sleeping thread).
  std::function<void(uint32_t)> onSleep;

 private:
  std::mutex mutex_;
  std::time_t base_ = 0;
  uint64_t millis_ = 0;
  std::atomic<uint64_t> elapsedMs_{0};
  std::atomic<int> sleeps_{0};
};

// An in-memory settings store that records every write in order.
class MemoryStore : public SettingsStore {
 public:
  using Value = std::variant<int32_t, std::string>;
  int32_t ReadInt(const std::string& section, const std::string& key,
                  int32_t defaultValue) override;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) override;
  void WriteInt(const std::string& section, const std::string& key, int32_t value) override;
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) override;

  void Put(const std::string& section, const std::string& key, Value value);
  std::optional<Value> Get(const std::string& section, const std::string& key);
  void BeginWrites() override;
  bool EndWrites() override;
  std::string Location() const override { return "/memory/ledboard.conf"; }
  // "Section/key" of every write, in order.
  std::vector<std::string> Writes();
  void ClearWrites();
  // The flushes: one for every write outside a set of writes, one for each set.
  int Flushes();
  // Every flush fails from now on; what was there stays.
  std::atomic<bool> failFlushes{false};

 private:
  void FlushLocked();
  std::mutex mutex_;
  std::map<std::string, Value> values_;
  std::map<std::string, Value> pending_;
  std::vector<std::string> writes_;
  int openWrites_ = 0;
  int flushes_ = 0;
  bool failed_ = false;
};

// A glyph with exact metrics: `rows` strings of '#' and '.', leftmost pixel first.
struct FakeGlyph {
  int32_t originX = 0;
  int32_t originY = 0;
  std::vector<std::string> rows;
  uint32_t boxX = 0;  // 0: the width of the rows
  uint32_t boxY = 0;  // 0: the number of rows
  bool unavailable = false;
};

class FakeGlyphSource;

class FakeFont : public FontObject {
 public:
  FakeFont(FakeGlyphSource& source, const FontDescription& font) : source_(source), font_(font) {}
  int32_t Ascent() override;
  std::shared_ptr<const GlyphBitmap> Glyph(uint32_t code) override;
  const FontDescription& Description() const { return font_; }

 private:
  FakeGlyphSource& source_;
  FontDescription font_;
};

// Glyphs by code; a code without a glyph of its own gets the default glyph.
class FakeGlyphSource : public GlyphSource {
 public:
  std::shared_ptr<FontObject> CreateFont(const FontDescription& font) override;

  void SetGlyph(uint32_t code, FakeGlyph glyph);
  void SetDefaultGlyph(FakeGlyph glyph);
  FakeGlyph GlyphFor(uint32_t code);
  int32_t ascent = 14;
  std::atomic<int> created{0};
  std::atomic<int> glyphCalls{0};
  // Called after each glyph is looked up, before it is handed out (on the asking thread).
  std::function<void(uint32_t code)> onGlyph;
  // Fonts whose every glyph is too large (set before the fonts are made).
  std::function<bool(const FontDescription&)> tooLarge;

 private:
  std::mutex mutex_;
  std::map<uint32_t, FakeGlyph> glyphs_;
  std::optional<FakeGlyph> default_;
};

class FakeDialogs : public ModalDialogs {
 public:
  bool RunModeSelectDialog(ModeSelectValues& values) override {
    ++modeDialogs;
    return modeSelect ? modeSelect(values) : false;
  }
  bool RunSettingsDialog(SettingsValues& values) override {
    ++settingsDialogs;
    return settings ? settings(values) : false;
  }
  bool RunFontDialog(FontDescription& font) override {
    ++fontDialogs;
    return fontDialog ? fontDialog(font) : false;
  }
  std::function<bool(ModeSelectValues&)> modeSelect;
  std::function<bool(SettingsValues&)> settings;
  std::function<bool(FontDescription&)> fontDialog;
  std::atomic<int> modeDialogs{0};
  std::atomic<int> settingsDialogs{0};
  std::atomic<int> fontDialogs{0};
};

// Message files in memory; a name without content is missing.
class MemoryFiles : public Files {
 public:
  std::string Folder() const override { return "/memory"; }
  FileReadResult ReadWhole(const std::string& name, std::size_t maxBytes) override;
  std::optional<std::string> EnsureExists(const std::string& name) override {
    return "/memory/" + name;
  }
  std::optional<std::string> WriteWhole(const std::string& name, const std::string& bytes) override;
  // What the next writes answer: nothing for success, else the reason.
  std::optional<std::string> writeFault;
  void Put(const std::string& name, const std::string& bytes);
  // The same three texts for every message number 1 to 10.
  void PutAllMessages(const std::string& comment, const std::string& headline,
                      const std::string& commentSplit);
  void Remove(const std::string& name);
  std::vector<std::string> Reads();
  // Called with the name of every file read (on the reading thread).
  std::function<void(const std::string&)> onRead;

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> reads_;
};

// Runs a worker's body at once on the calling thread.
class InlineThreads : public ThreadStarter {
 public:
  std::jthread Start(std::function<void()> body) override {
    ++started;
    body();
    return {};
  }
  std::atomic<int> started{0};
};

class CountingThreads : public ThreadStarter {
 public:
  std::jthread Start(std::function<void()> body) override {
    ++started;
    return std::jthread(std::move(body));
  }
  std::atomic<int> started{0};
};

// The lines an unattended board writes.
class FakeJournal : public Journal {
 public:
  void Write(const std::string& line) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// A board on fakes; the board is made on demand so that a test can set up the store first.
struct FakeBoard {
  FakeWindow window;
  FakeClock clock;
  MemoryStore store;
  FakeGlyphSource glyphs;
  FakeDialogs dialogs;
  MemoryFiles files;
  InlineThreads inlineThreads;
  CountingThreads realThreads;
  IconvCp932Codec codec;
  FakeJournal journal;
  bool unattended = false;
  std::unique_ptr<Board> board;

 private:
  BoardParts* madeParts_ = nullptr;  // owned by the board made last

 public:
  // Builds the board and its strips; with realThreads the workers run on threads of their own.
  Board& Make(bool useRealThreads = false);
  // A board on a platform of these fakes, whose parts Parts() then shows.
  std::unique_ptr<Board> NewBoard(const Platform& platform);
  // The parts of the board made last.
  BoardParts& Parts() { return *madeParts_; }
  Platform MakePlatform(bool useRealThreads = false);
  // The same with another glyph source (the real one) in place of the fake one.
  Platform MakePlatform(bool useRealThreads, GlyphSource& glyphSource);
  // The board's parts on these fakes, strips built, for a test that drives one part.
  std::unique_ptr<BoardParts> MakeParts(bool useRealThreads = false);
};

// The playback loop on the test's own thread, on the parts of a FakeBoard: what the playback
// worker runs, without the worker and the settings after a pause.
struct PlaybackLoop {
  PlaybackLoop(BoardParts& p, FakeBoard& board)
      : cycle(p.columns, p.messages, p.notices, p.settings, board.window, board.clock) {
    cycle.LoadFirstMessage();
  }
  // Claims the loop and runs it until the gate or the stop ends it.
  PlaybackGate::Pass Run(std::stop_token stop = {}) {
    gate.Enter();
    return cycle.Run(gate, stop);
  }
  PlaybackGate gate;
  PlaybackCycle cycle;
};

// Writes one word of the buffer (text area, then split buffer), as a layout would.
void PutWord(ColumnBuffer& columns, uint32_t word, ColumnWord value);

// The colour a strip's pictures show for palette entry 0 (the background), 9 (lit) or 15
// (unlit): a cell's corner, and the middle of a lit or an unlit dot.
Rgb StripColor(const StripImages& images, int entry);

// Word `index` of the buffer (text area, then the split buffer), read under its lock.
ColumnWord WordAt(const ColumnBuffer& columns, uint32_t index);

// Waits for another thread's progress (yielding, never sleeping).
void WaitFor(const std::function<bool()>& done);

// A glyph of w x h set pixels.
FakeGlyph BoxGlyph(int w, int h, int originX = 0, int originY = 14);
// The bytes of a text given as UTF-8, in code page 932.
std::string Sjis(const std::string& utf8);

}  // namespace ledboard::testing
