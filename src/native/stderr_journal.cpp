#include "stderr_journal.h"

#include <unistd.h>

namespace ledboard {

void StderrJournal::Write(const std::string& line) {
  const std::string text = "ledboard: " + line + "\n";
  // One write: the journal takes the line whole. A failed write has nowhere else to go.
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace ledboard
