#include "font_file_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace ledboard::testing {
namespace {

// A file of 10,000 numbered bytes, read through the stream as FreeType reads it.
class FontFileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    stream = FontFileStream::Open(path);
    ASSERT_NE(stream, nullptr);
    args = stream->Args();
  }
  void TearDown() override { std::remove(path.c_str()); }
  // The bytes a read gives, as many as it says it read.
  std::vector<unsigned char> Read(unsigned long offset, unsigned long count) {
    std::vector<unsigned char> got(count);
    got.resize(args.stream->read(args.stream, offset, got.data(), count));
    return got;
  }
  std::vector<unsigned char> Expected(unsigned long offset, unsigned long count) {
    const unsigned long end = std::min<unsigned long>(offset + count, bytes.size());
    return {bytes.begin() + std::min<unsigned long>(offset, end), bytes.begin() + end};
  }
  std::string path = ::testing::TempDir() + "font_file_stream_test.bin";
  std::vector<unsigned char> bytes = std::vector<unsigned char>(10000);
  std::unique_ptr<FontFileStream> stream;
  FT_Open_Args args{};
};

// Reads within a block, across blocks, larger than the blocks kept, back and forth between
// distant places (a glyph and its metrics), and at and past the end: each gives the file's
// bytes, and as many as there are.
TEST_F(FontFileStreamTest, ReadsGiveTheFileBytesWhereverTheyLie) {
  EXPECT_EQ(args.stream->size, 10000u);
  const struct {
    unsigned long offset, count;
  } reads[] = {{0, 4},     {10, 200},  {4090, 12}, {8000, 4},  {100, 2},   {4096, 4096},
               {0, 9000},  {5000, 8},  {9000, 80}, {1200, 16}, {9000, 8},  {2000, 6},
               {7000, 10}, {9990, 10}, {9995, 20}, {10000, 4}, {12000, 4}, {3, 10000}};
  for (const auto& r : reads) {
    EXPECT_EQ(Read(r.offset, r.count), Expected(r.offset, r.count)) << r.offset << " + " << r.count;
  }
  // A read of no bytes is a seek: it fails only past the end.
  EXPECT_EQ(args.stream->read(args.stream, 10000, nullptr, 0), 0u);
  EXPECT_NE(args.stream->read(args.stream, 10001, nullptr, 0), 0u);
}

// FreeType closes the stream when it is done with the face; the stream's own end after that
// closes nothing twice.
TEST_F(FontFileStreamTest, AClosedStreamIsClosedOnce) {
  args.stream->close(args.stream);
  EXPECT_EQ(args.stream->descriptor.value, -1);
  stream.reset();
  EXPECT_EQ(FontFileStream::Open(path + ".missing"), nullptr);
  EXPECT_EQ(FontFileStream::Open(::testing::TempDir()), nullptr);  // a folder
}

}  // namespace
}  // namespace ledboard::testing
