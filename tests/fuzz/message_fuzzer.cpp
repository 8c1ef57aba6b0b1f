// Arbitrary message files (up to 6400 bytes) through the loader and both layouts, on the
// installed fonts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fakes/fake_platform.h"
#include "freetype_glyph_source.h"
#include "fuzz/fuzz_file.h"
#include "playback/message_loader.h"
#include "posix_files.h"
#include "text/text_stage.h"

namespace {

using namespace ledboard;
using namespace ledboard::testing;

struct Fixture {
  std::string path = FuzzFile::Named("comment1.txt").Path();
  FreetypeGlyphSource glyphs;
  PosixFiles files;
  FakeBoard board;
  BoardFonts fonts{glyphs, board.store, board.codec};
  ColumnBuffer columns;
  TextStage stage{columns, fonts, board.window, board.dialogs, board.journal, false};
  MessageLoader loader{files, board.window, board.codec, board.journal, false};
};

// What reading the file would give, in memory.
FileReadResult InMemory(const uint8_t* data, size_t size) {
  FileReadResult file;
  file.size = size;
  file.status = size > kMaxMessageFileBytes ? FileReadStatus::kTooLarge : FileReadStatus::kOk;
  if (file.status == FileReadStatus::kOk) file.bytes.assign(data, data + size);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Lives as long as the process.
  static Fixture* fixture = new Fixture;
  if (size > 6400) return 0;
  Fixture& x = *fixture;
  LoadedText loaded;
  // One input in sixteen goes through a real file; the rest straight from memory.
  if (size % 16 == 0) {
    FuzzFile::Named("comment1.txt").Write(data, size);
    loaded = x.loader.Load(x.path);
  } else {
    loaded = x.loader.FromFile(x.path, InMemory(data, size));
  }
  x.stage.Layout(LayoutKind::kStandard, loaded.text, "comment1.txt");
  x.stage.Layout(LayoutKind::kSplit, loaded.text, "headline1.txt");
  x.stage.KeepHeadline();
  x.board.window.ClearBoxes();
  return 0;
}
