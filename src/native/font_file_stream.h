#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <string>

namespace ledboard {

// A font file that FreeType reads through pread as it needs the bytes, instead of mapping it
// whole. Reading a glyph from a mapped file faults its page in, and the kernel maps the
// neighbouring pages with it: a few hundred kanji scattered through a 6 MB font keep about a
// megabyte resident for as long as the face is open. Read this way, only the tables FreeType
// keeps are held, and the glyphs it reads are freed once drawn. FreeType reads a glyph in a
// handful of small pieces from two or three tables; they come from a few blocks of the file
// kept at hand, one call for many glyphs, since the glyphs and metrics of neighbouring
// characters lie near each other.
//
// Threads: used under the face's lock, like the face.
class FontFileStream {
 public:
  // Nullptr when the file cannot be opened.
  static std::unique_ptr<FontFileStream> Open(const std::string& file);
  FontFileStream(const FontFileStream&) = delete;
  FontFileStream& operator=(const FontFileStream&) = delete;
  ~FontFileStream();

  // For FT_Open_Face; FreeType closes the file when it is done with the face. The stream must
  // outlive the face.
  FT_Open_Args Args();

 private:
  FontFileStream() = default;
  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                            unsigned long count);
  static void Close(FT_Stream stream);

  // Reads from the file itself; the bytes read.
  unsigned long ReadFile(unsigned long offset, unsigned char* buffer, unsigned long count) const;

  static constexpr unsigned long kBlockBytes = 4096;
  struct Block {
    unsigned long number = 0;
    unsigned long bytes = 0;  // read; none yet
    unsigned long used = 0;   // when last read from
    unsigned char data[kBlockBytes];
  };
  // The block of the file that holds `offset`, read when it is not at hand.
  const Block& BlockAt(unsigned long offset);

  FT_StreamRec stream_{};
  std::unique_ptr<std::array<Block, 4>> blocks_ = std::make_unique<std::array<Block, 4>>();
  unsigned long reads_ = 0;
};

}  // namespace ledboard
