#include "fake_platform.h"

#include <thread>

namespace ledboard::testing {

MessageAnswer FakeWindow::ShowMessage(const std::string& text, const std::string& caption,
                                      MessageIcon icon, MessageButtons buttons) {
  ShownBox box{text, caption, icon, buttons};
  // The hook runs before the lock is taken and before the box is recorded, so Boxes() called from
  // it does not list this box yet.
  if (onBox) onBox(box);
  std::lock_guard lock(mutex_);
  boxes_.push_back(box);
  if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
  if (answers_.empty()) return MessageAnswer::kNo;
  MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

// Checks done again after each WakeWaiters call and has no time limit. done runs with mutex_ held.
void FakeWindow::WaitUntil(const std::function<bool()>& done) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (done()) return;
    // The count is read under the same lock as done, so a wake that comes between the check and
    // the wait still changes it and is not lost.
    const uint64_t seen = wakes_;
    woken_.wait(lock, [&] { return wakes_ != seen; });
  }
}

void FakeWindow::WakeWaiters() {
  {
    std::lock_guard lock(mutex_);
    ++wakes_;
  }
  woken_.notify_all();
}

std::vector<ShownBox> FakeWindow::Boxes() {
  std::lock_guard lock(mutex_);
  return boxes_;
}

void FakeWindow::ClearBoxes() {
  std::lock_guard lock(mutex_);
  boxes_.clear();
}

void FakeWindow::ScriptAnswers(std::initializer_list<MessageAnswer> answers) {
  std::lock_guard lock(mutex_);
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

// The month counts from 0, so this is noon on 20 December 2026.
FakeClock::FakeClock() { Set(2026, 11, 20, 12, 0, 0); }

void FakeClock::Set(int year, int month0, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month0;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  std::lock_guard lock(mutex_);
  // timegm here and gmtime_r in Now() both work in UTC, so the fields come back as set, whatever
  // time zone the machine has.
  base_ = timegm(&tm);
  millis_ = 0;
}

void FakeClock::Advance(uint64_t ms) {
  std::lock_guard lock(mutex_);
  millis_ += ms;
}

// Returns without waiting: the time jumps by ms and the stop token is not looked at. onSleep runs
// last, when Now() already shows the new time.
void FakeClock::Sleep(uint32_t ms, std::stop_token) {
  Advance(ms);
  elapsedMs_ += ms;
  ++sleeps_;
  if (onSleep) onSleep(ms);
}

LocalTime FakeClock::Now() {
  std::lock_guard lock(mutex_);
  // Whole seconds only: after 1999 ms the clock has moved by one second.
  std::time_t t = base_ + static_cast<std::time_t>(millis_ / 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return LocalTime{tm.tm_year + 1900, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

int32_t MemoryStore::ReadInt(const std::string& section, const std::string& key,
                             int32_t defaultValue) {
  auto v = Get(section, key);
  // A value of the other type counts as absent, so a string stored under this key gives the
  // default.
  if (!v || !std::holds_alternative<int32_t>(*v)) return defaultValue;
  return std::get<int32_t>(*v);
}

std::string MemoryStore::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) {
  auto v = Get(section, key);
  if (!v || !std::holds_alternative<std::string>(*v)) return defaultValue;
  return std::get<std::string>(*v);
}

void MemoryStore::WriteInt(const std::string& section, const std::string& key, int32_t value) {
  std::lock_guard lock(mutex_);
  // The write waits in pending_ and Get does not see it until a flush. Its name goes into writes_
  // at once and stays there even if the flush fails. Outside BeginWrites and EndWrites, each write
  // flushes by itself.
  pending_[section + "/" + key] = value;
  writes_.push_back(section + "/" + key);
  if (openWrites_ == 0) FlushLocked();
}

void MemoryStore::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
  std::lock_guard lock(mutex_);
  pending_[section + "/" + key] = value;
  writes_.push_back(section + "/" + key);
  if (openWrites_ == 0) FlushLocked();
}

void MemoryStore::BeginWrites() {
  std::lock_guard lock(mutex_);
  // Batches can nest; only the outermost one clears the failure mark.
  if (openWrites_++ == 0) failed_ = false;
}

bool MemoryStore::EndWrites() {
  std::lock_guard lock(mutex_);
  // Only the end that brings the count to 0 flushes: two begins and two ends make one flush, at
  // the second end. The result tells whether that flush worked.
  if (openWrites_ > 0) --openWrites_;
  if (openWrites_ == 0) FlushLocked();
  return !failed_;
}

// The caller holds mutex_. A failed flush still counts in flushes_, and its pending values are
// dropped, so a later flush does not bring them back.
void MemoryStore::FlushLocked() {
  ++flushes_;
  if (failFlushes) {
    failed_ = true;
  } else {
    for (auto& [key, value] : pending_) values_[key] = std::move(value);
  }
  pending_.clear();
}

int MemoryStore::Flushes() {
  std::lock_guard lock(mutex_);
  return flushes_;
}

void MemoryStore::Put(const std::string& section, const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  // Goes straight into the flushed values without touching writes_ or flushes_, so a test can
  // prepare stored settings unnoticed.
  values_[section + "/" + key] = std::move(value);
}

std::optional<MemoryStore::Value> MemoryStore::Get(const std::string& section,
                                                   const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = values_.find(section + "/" + key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> MemoryStore::Writes() {
  std::lock_guard lock(mutex_);
  return writes_;
}

void MemoryStore::ClearWrites() {
  std::lock_guard lock(mutex_);
  writes_.clear();
}

int32_t FakeFont::Ascent() { return source_.ascent; }

std::shared_ptr<const GlyphBitmap> FakeFont::Glyph(uint32_t code) {
  ++source_.glyphCalls;
  FakeGlyph g = source_.GlyphFor(code);
  // A font that cannot draw: every glyph of it is too large for a cell.
  if (source_.tooLarge && source_.tooLarge(font_)) g = BoxGlyph(40, 40);
  // Called even for a glyph that turns out to be unavailable, so a test sees every code asked for.
  if (source_.onGlyph) source_.onGlyph(code);
  if (g.unavailable) return nullptr;
  uint32_t width = 0;
  for (const std::string& row : g.rows) width = std::max<uint32_t>(width, row.size());
  auto out = std::make_shared<GlyphBitmap>();
  // A size given by the glyph wins over the size of its rows. A blank without rows becomes 1 by 1
  // with no bits behind it.
  out->width = g.boxX != 0 ? g.boxX : std::max<uint32_t>(width, 1);
  out->height = g.boxY != 0 ? g.boxY : std::max<uint32_t>(g.rows.size(), 1);
  out->originX = g.originX;
  out->originY = g.originY;
  // Rows are padded to whole 32-bit units: a width of 4 gives 4 bytes, and 40 gives 8. The drawn
  // rows decide this, not a size set through boxX.
  out->stride = (std::max<uint32_t>(width, 1) + 31) / 32 * 4;
  out->bits.assign(std::size_t{out->stride} * g.rows.size(), 0);
  for (std::size_t r = 0; r < g.rows.size(); ++r) {
    for (std::size_t p = 0; p < g.rows[r].size(); ++p) {
      // The leftmost pixel is the highest bit: column 9 goes into byte 1 as 0x40.
      if (g.rows[r][p] == '#')
        out->bits[r * out->stride + p / 8] |= static_cast<uint8_t>(0x80 >> (p % 8));
    }
  }
  return out;
}

std::shared_ptr<FontObject> FakeGlyphSource::CreateFont(const FontDescription& font) {
  ++created;
  return std::make_shared<FakeFont>(*this, font);
}

void FakeGlyphSource::SetGlyph(uint32_t code, FakeGlyph glyph) {
  std::lock_guard lock(mutex_);
  glyphs_[code] = std::move(glyph);
}

void FakeGlyphSource::SetDefaultGlyph(FakeGlyph glyph) {
  std::lock_guard lock(mutex_);
  default_ = std::move(glyph);
}

// A glyph set for the code comes first, then the default if there is one, which then also replaces
// the blank. Other codes get a filled 4 by 4 box.
FakeGlyph FakeGlyphSource::GlyphFor(uint32_t code) {
  std::lock_guard lock(mutex_);
  auto it = glyphs_.find(code);
  if (it != glyphs_.end()) return it->second;
  if (default_) return *default_;
  if (code == 0x20) return FakeGlyph{};  // the blank: no bitmap
  return BoxGlyph(4, 4, 1, 10);
}

FileReadResult MemoryFiles::ReadWhole(const std::string& name, std::size_t maxBytes) {
  // Runs before the lock and the lookup, so the hook can still put or remove the very file being
  // read.
  if (onRead) onRead(name);
  std::lock_guard lock(mutex_);
  reads_.push_back(name);
  FileReadResult r;
  auto it = files_.find(name);
  if (it == files_.end()) {
    r.status = FileReadStatus::kMissing;
    r.detail = "No such file or directory";
    return r;
  }
  // The real size is reported even when the file is over the limit and no bytes are returned; a
  // file of exactly maxBytes is still read.
  r.size = it->second.size();
  if (r.size > maxBytes) {
    r.status = FileReadStatus::kTooLarge;
    return r;
  }
  r.bytes.assign(it->second.begin(), it->second.end());
  r.status = FileReadStatus::kOk;
  return r;
}

std::optional<std::string> MemoryFiles::WriteWhole(const std::string& name,
                                                   const std::string& bytes) {
  // With a fault set, nothing is stored and the old content stays.
  if (writeFault) return writeFault;
  Put(name, bytes);
  return std::nullopt;
}

void MemoryFiles::Put(const std::string& name, const std::string& bytes) {
  std::lock_guard lock(mutex_);
  files_[name] = bytes;
}

void MemoryFiles::PutAllMessages(const std::string& comment, const std::string& headline,
                                 const std::string& commentSplit) {
  for (int n = 1; n <= 10; ++n) {
    Put("comment" + std::to_string(n) + ".txt", comment);
    Put("headline" + std::to_string(n) + ".txt", headline);
    Put("comment_split" + std::to_string(n) + ".txt", commentSplit);
  }
}

void MemoryFiles::Remove(const std::string& name) {
  std::lock_guard lock(mutex_);
  files_.erase(name);
}

std::vector<std::string> MemoryFiles::Reads() {
  std::lock_guard lock(mutex_);
  return reads_;
}

Platform FakeBoard::MakePlatform(bool useRealThreads) {
  return MakePlatform(useRealThreads, glyphs);
}

Platform FakeBoard::MakePlatform(bool useRealThreads, GlyphSource& glyphSource) {
  ThreadStarter& threads = useRealThreads ? static_cast<ThreadStarter&>(realThreads)
                                          : static_cast<ThreadStarter&>(inlineThreads);
  return Platform{window, clock,   store, glyphSource, dialogs,
                  files,  threads, codec, journal,     unattended};
}

std::unique_ptr<Board> FakeBoard::NewBoard(const Platform& platform) {
  auto parts = std::make_unique<BoardParts>(platform);
  // Taken before the move, which leaves parts empty; the pointer does not own what it points to.
  madeParts_ = parts.get();
  return std::make_unique<Board>(platform, std::move(parts));
}

Board& FakeBoard::Make(bool useRealThreads) {
  board = NewBoard(MakePlatform(useRealThreads));
  board->Create();
  return *board;
}

std::unique_ptr<BoardParts> FakeBoard::MakeParts(bool useRealThreads) {
  auto parts = std::make_unique<BoardParts>(MakePlatform(useRealThreads));
  // No Board is made or created on this path, so the strips are built here.
  parts->strips.Build();
  return parts;
}

void PutWord(ColumnBuffer& columns, uint32_t word, ColumnWord value) {
  columns.Edit([&](ColumnSpans spans) {
    // Indexes run on from the text area into the split area: word kTextAreaWords is the first
    // split word.
    if (word < kTextAreaWords) {
      spans.text[word] = value;
    } else {
      spans.split[word - kTextAreaWords] = value;
    }
  });
}

Rgb StripColor(const StripImages& images, int entry) {
  // The lit colour is read in the middle of the lit cell, the background in the top left corner of
  // the unlit cell, and any other entry in the middle of the unlit cell. Pixels hold red in bits
  // 16 to 23, green in 8 to 15 and blue in 0 to 7.
  const uint32_t* cell = images.Cell(entry == kLitEntry);
  const std::size_t middle =
      static_cast<std::size_t>(images.height / 2) * images.width + images.width / 2;
  const uint32_t pixel = entry == kBackgroundEntry ? cell[0] : cell[middle];
  return Rgb{static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
             static_cast<uint8_t>(pixel)};
}

ColumnWord WordAt(const ColumnBuffer& columns, uint32_t index) {
  ColumnWord word = 0;
  // An edit that reaches no word writes nothing; the buffers are never made const.
  const_cast<ColumnBuffer&>(columns).Edit(
      [&](ColumnSpans spans) {
        word = index < kTextAreaWords ? spans.text[index] : spans.split[index - kTextAreaWords];
      },
      0);
  return word;
}

// Gives way to other threads between checks and has no time limit, so done must become true
// through another thread's work.
void WaitFor(const std::function<bool()>& done) {
  while (!done()) std::this_thread::yield();
}

FakeGlyph BoxGlyph(int w, int h, int originX, int originY) {
  FakeGlyph g;
  g.originX = originX;
  g.originY = originY;
  g.rows.assign(h, std::string(w, '#'));
  return g;
}

// Text that cannot be converted gives "?" as a whole, not one mark for each character.
std::string Sjis(const std::string& utf8) { return Utf8ToCp932(utf8).value_or("?"); }

}  // namespace ledboard::testing
