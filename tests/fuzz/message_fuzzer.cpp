// Arbitrary message files (up to 4096 bytes) through the loader and both layouts, on the
// installed fonts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fakes/fake_platform.h"
#include "platform/freetype_glyph_source.h"

namespace {

using namespace ledboard;
using namespace ledboard::testing;

struct Fixture {
  Fixture() {
    // An absolute path: the fuzzer reads its corpus relative to the current directory.
    char pattern[] = "/tmp/ledboard-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    path = std::string(pattern) + "/comment1.txt";
    Platform platform{board.window,  board.clock, board.store,        glyphs,
                      board.dialogs, files,       board.inlineThreads};
    board.dialog = std::make_unique<DisplayDialog>(platform);
  }
  std::string path;
  FreetypeGlyphSource glyphs;
  PosixFiles files;
  FakeBoard board;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture* fixture = new Fixture;
  if (size > 4096) return 0;
  std::FILE* f = std::fopen(fixture->path.c_str(), "wb");
  if (f == nullptr) std::abort();
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  DisplayDialog& board = *fixture->board.dialog;
  board.LoadMessageFile(fixture->path);
  board.LayoutStandardText();
  board.LoadMessageFile(fixture->path);
  board.LayoutSplitText();
  board.CopyToSplitBuffer();
  fixture->board.window.ClearBoxes();
  return 0;
}
