#pragma once

#include <string>

#include "platform/files.h"

namespace ledboard {

// Message files in one folder, opened through the folder's path at every read: a folder that
// is deleted and made again is read again, and a missing folder reads as missing files. A
// link in the folder is followed only while its target stays inside the folder; one that
// leads out of it reads as a missing file, so the folder shows only what was put in it.
class PosixFiles : public Files {
 public:
  // The folder as a path. Empty (tests): names are paths as they stand, links unchecked.
  explicit PosixFiles(std::string folder = {}) : folder_(std::move(folder)) {}

  FileReadResult ReadWhole(const std::string& name, std::size_t maxBytes) override;
  std::optional<std::string> EnsureExists(const std::string& name) override;

 private:
  std::string PathOf(const std::string& name) const;
  // The file the name leads to, fully resolved, when it lies inside the folder.
  std::optional<std::string> InsideFolder(const std::string& name) const;

  std::string folder_;
};

}  // namespace ledboard
