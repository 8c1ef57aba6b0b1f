#pragma once

#include <string>
#include <vector>

#include "control/message_writer.h"

namespace ledboard {

// `ledboard send [--headline | --split] N TEXT [--folder DIR | --user-folder]`: sets message N
// (the standard one, or the headline or lower row of split message N) to TEXT, `-` for the
// text on standard input, by writing its file into the folder (the working directory when none
// is given). The board that reads the folder shows it at that message's next pass.
struct SendCommand {
  MessageKind kind = MessageKind::kStandard;
  int number = 0;
  std::string text;
  bool textFromInput = false;  // TEXT was "-"
  std::string folder;
  bool userFolder = false;
  bool help = false;
  std::string error;  // why the line cannot be followed; empty when it can
};

// The arguments after "send".
SendCommand ParseSendCommand(const std::vector<std::string>& arguments);

// The text of `ledboard send --help`.
std::string SendUsageText();

// Carries the command out: 0 when the message is set, 2 with the reason on stderr when it is
// refused or cannot be written.
int RunSendCommand(SendCommand command);

}  // namespace ledboard
