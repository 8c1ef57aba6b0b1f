#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ledboard {

enum class FileReadStatus { kOk, kMissing, kTooLarge, kError };

struct FileReadResult {
  FileReadStatus status = FileReadStatus::kError;
  uint64_t size = 0;           // length on disk, when it could be taken
  std::vector<uint8_t> bytes;  // the whole file, for kOk
};

// Message files in the board's folder.
class Files {
 public:
  virtual ~Files() = default;
  // Reads a whole regular file of at most maxBytes bytes, read-only and without blocking.
  // Anything that is not an existing regular file counts as missing.
  virtual FileReadResult ReadWhole(const std::string& name, std::size_t maxBytes) = 0;
  // Creates the file empty when it does not exist yet; returns its absolute path, or nothing
  // when it does not exist and cannot be created (a folder the user may not write).
  virtual std::optional<std::string> EnsureExists(const std::string& name) = 0;
};

}  // namespace ledboard
