/*
 * Feeds FreeType the bytes of a font file through a custom stream. Open checks the file and wires
 * up the callbacks, Args hands the stream to FT_Open_Face, and FreeType then calls Read. Small
 * reads are copied out of a few cached blocks that BlockAt fills through ReadFile, while large
 * ones go to ReadFile directly. The cache has no lock of its own, so callers must serialise reads.
 */
#include "font_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ledboard {

std::unique_ptr<FontFileStream> FontFileStream::Open(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<FontFileStream> stream(new FontFileStream());
  stream->stream_.size = static_cast<unsigned long>(st.st_size);
  stream->stream_.descriptor.value = fd;
  stream->stream_.pathname.pointer = stream.get();  // a field FreeType leaves to its owner
  stream->stream_.read = &FontFileStream::Read;
  stream->stream_.close = &FontFileStream::Close;
  return stream;
}

FontFileStream::~FontFileStream() { Close(&stream_); }

FT_Open_Args FontFileStream::Args() {
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &stream_;
  return args;
}

unsigned long FontFileStream::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                   unsigned long count) {
  // A read of no bytes is a seek: 0 when the offset lies in the file.
  if (count == 0) return offset <= stream->size ? 0 : 1;
  auto* self = static_cast<FontFileStream*>(stream->pathname.pointer);
  // Whole tables, as FreeType loads them with the face, go straight into its buffer.
  if (count > 2 * kBlockBytes) return self->ReadFile(offset, buffer, count);
  unsigned long done = 0;
  // A read may cross blocks: 3000 bytes at offset 10000 take 2288 from block 2, starting at 1808,
  // then 712 from block 3.
  while (done < count) {
    const Block& block = self->BlockAt(offset + done);
    const unsigned long at = (offset + done) % kBlockBytes;
    if (at >= block.bytes) break;  // past the end of the file
    const unsigned long n = std::min(count - done, block.bytes - at);
    std::memcpy(buffer + done, block.data + at, n);
    done += n;
  }
  return done;
}

const FontFileStream::Block& FontFileStream::BlockAt(unsigned long offset) {
  const unsigned long number = offset / kBlockBytes;
  ++reads_;
  Block* oldest = &blocks_->front();
  for (Block& block : *blocks_) {
    if (block.bytes > 0 && block.number == number) {
      block.used = reads_;
      return block;
    }
    // Blocks not yet filled have used at 0, so they are taken first; after that the least recently
    // used one is replaced.
    if (block.used < oldest->used) oldest = &block;
  }
  oldest->number = number;
  // A read that yields nothing leaves bytes at 0, which the lookup above skips, so the next
  // request tries the file again.
  oldest->bytes = ReadFile(number * kBlockBytes, oldest->data, kBlockBytes);
  oldest->used = reads_;
  return *oldest;
}

unsigned long FontFileStream::ReadFile(unsigned long offset, unsigned char* buffer,
                                       unsigned long count) const {
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(static_cast<int>(stream_.descriptor.value), buffer + done,
                              count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

void FontFileStream::Close(FT_Stream stream) {
  if (stream->descriptor.value >= 0) ::close(static_cast<int>(stream->descriptor.value));
  // FreeType's close callback and the destructor both come here; -1 keeps the second call from
  // closing a descriptor number that may since belong to another file.
  stream->descriptor.value = -1;
}

}  // namespace ledboard
