#pragma once

#include <string>

namespace ledboard {

// Where an unattended board says what it would otherwise ask a person about: one line each,
// on stderr, which a service manager keeps in its journal.
//
// Threads: any.
class Journal {
 public:
  virtual ~Journal() = default;
  virtual void Write(const std::string& line) = 0;
};

}  // namespace ledboard
