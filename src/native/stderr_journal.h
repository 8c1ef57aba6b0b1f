#pragma once

#include "platform/journal.h"

namespace ledboard {

// "ledboard: <line>" on stderr, one write a line so that lines of two threads never mix.
class StderrJournal : public Journal {
 public:
  void Write(const std::string& line) override;
};

}  // namespace ledboard
