#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ledboard::testing {

// The one file a fuzzer writes its inputs to, in a folder of its own under /tmp (an absolute
// path: a fuzzer reads its corpus relative to the working directory). The folder and all in it
// go when the fuzzer exits.
class FuzzFile {
 public:
  // The process's one file, named at the first call (a fuzzer writes one kind of input).
  static const FuzzFile& Named(const char* name) {
    static const FuzzFile* file = [name] {
      auto* made = new FuzzFile(name);
      std::atexit([] { std::filesystem::remove_all(file->folder_); });
      return made;
    }();
    return *file;
  }
  const std::string& Path() const { return path_; }
  // Puts the input in the file; aborts the fuzzer when it cannot.
  void Write(const uint8_t* data, size_t size) const {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }

 private:
  explicit FuzzFile(const char* name) {
    char pattern[] = "/tmp/ledboard-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    folder_ = pattern;
    path_ = folder_ + "/" + name;
  }
  std::string folder_;
  std::string path_;
};

}  // namespace ledboard::testing
