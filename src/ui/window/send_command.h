#pragma once

#include <string>
#include <vector>

#include "control/message_writer.h"

namespace ledboard {

// `ledboard send [--headline | --split] N TEXT [--folder DIR | --user-folder]`: sets message N
// (the standard one, or the headline or lower row of split message N) to TEXT, `-` for the
// text on standard input, in the folder (the working directory when none is given): through
// the running board that serves the folder, else by writing its file there. The board that
// reads the folder shows it at that message's next pass.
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
// refused or cannot be written, 1 when the board serving the folder does not answer.
int RunSendCommand(SendCommand command);

// `ledboard notify TEXT`, `ledboard pause`, `ledboard resume`, `ledboard status`, each with
// [--folder DIR | --user-folder] to pick the board that serves that folder: commands for a
// running board, found on the session bus.
struct BoardCommand {
  std::string verb;        // "notify", "pause", "resume", "status" or "display"
  bool displayOn = false;  // display: on (or off)
  std::string text;
  bool textFromInput = false;
  std::string folder;
  bool userFolder = false;
  bool help = false;
  std::string error;
};

// Whether `ledboard VERB` is one of these commands.
bool IsBoardCommand(const std::string& verb);
BoardCommand ParseBoardCommand(const std::string& verb, const std::vector<std::string>& arguments);
std::string BoardCommandUsageText();
// 0 when done (status prints one line of JSON), 1 when no board answers, 2 when the board
// refuses the command, with the reason on stderr.
int RunBoardCommand(BoardCommand command);

}  // namespace ledboard
