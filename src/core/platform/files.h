#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ledboard {

// What reading a message file gave. Every fault but kTooLarge and kError is a file the board
// cannot show at all, which it reports as missing; the journal says which it was.
enum class FileReadStatus {
  kOk,
  kMissing,        // no such file (or no folder)
  kNotReadable,    // the user may not read it
  kNotRegular,     // a directory, a FIFO, a device or a socket
  kOutsideFolder,  // a link that leads out of the folder
  kTooLarge,
  kError,  // anything else the system refused, or a read that failed
};

struct FileReadResult {
  FileReadStatus status = FileReadStatus::kError;
  uint64_t size = 0;           // length on disk, when it could be taken
  std::vector<uint8_t> bytes;  // the whole file, for kOk
  // For a fault: what the system said of it ("Permission denied"), or what the file is ("a
  // FIFO", "leads to /etc/passwd"). Empty when there is nothing to add.
  std::string detail;
};

// Message files in the board's folder.
class Files {
 public:
  virtual ~Files() = default;
  // The folder the names are read in, as the board was given it (for what it reports); empty
  // when names are paths of their own.
  virtual std::string Folder() const = 0;
  // Reads a whole regular file of at most maxBytes bytes, read-only and without blocking.
  virtual FileReadResult ReadWhole(const std::string& name, std::size_t maxBytes) = 0;
  // Creates the file empty when it does not exist yet; returns its absolute path, or nothing
  // when it does not exist and cannot be created (a folder the user may not write) or is a link
  // that leads out of the folder.
  virtual std::optional<std::string> EnsureExists(const std::string& name) = 0;
  // Puts a whole file of the folder in place at once: written beside it under another name and
  // renamed over it, so that a reader sees the old file or the new one, never a part. Returns
  // why it could not be written ("Permission denied"), or nothing when it was.
  virtual std::optional<std::string> WriteWhole(const std::string& name,
                                                const std::string& bytes) = 0;
};

}  // namespace ledboard
