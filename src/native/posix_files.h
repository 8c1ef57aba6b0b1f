#pragma once

#include <string>

#include "platform/files.h"

namespace ledboard {

// Message files in one folder, the folder taken by its path afresh at every read: a folder that
// is deleted and made again is read again, a folder given as a link is read wherever the link
// leads now, and a missing folder reads as missing files. Each file is opened beneath the
// folder in one step that no link swapped in meanwhile can escape (openat2 with
// RESOLVE_BENEATH): a link in the folder is followed only while its target stays inside, and
// one that leads out of it is refused, so the folder shows only what was put in it.
//
// An absolute link, which openat2 refuses even when it leads inside, and a kernel before 5.6,
// which has no openat2, take a second way: the name is followed to a descriptor that opens
// nothing (O_PATH), the place it leads to is checked through /proc, and that same file is then
// opened through its descriptor. Without /proc such a file cannot be checked and is not read.
//
// Threads: any; it keeps no state but the folder's path.
class PosixFiles : public Files {
 public:
  // The folder as a path. Empty (tests): names are paths as they stand, links unchecked.
  explicit PosixFiles(std::string folder = {}) : folder_(std::move(folder)) {}

  std::string Folder() const override { return folder_; }
  FileReadResult ReadWhole(const std::string& name, std::size_t maxBytes) override;
  std::optional<std::string> EnsureExists(const std::string& name) override;
  // The temporary file and the rename both lie beneath the folder's descriptor, by names of the
  // folder itself: a link at the name is replaced, never followed.
  std::optional<std::string> WriteWhole(const std::string& name, const std::string& bytes) override;

 private:
  std::string folder_;
};

}  // namespace ledboard
