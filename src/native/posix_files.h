#pragma once

#include "platform/files.h"

namespace ledboard {

// Message files in the working directory.
class PosixFiles : public Files {
 public:
  FileReadResult ReadWhole(const std::string& name, std::size_t maxBytes) override;
  std::optional<std::string> EnsureExists(const std::string& name) override;
};

}  // namespace ledboard
