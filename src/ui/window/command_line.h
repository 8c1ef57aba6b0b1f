#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ledboard {

// What the program was asked on its command line.
struct CommandLine {
  bool help = false;
  bool version = false;
  // The folder of the message files: the working directory when empty.
  std::string folder;
  // The user's own message folder (the desktop entry's start), made on first use.
  bool userFolder = false;
  // A fixed scale of the panel picture; none to fit the screen.
  std::optional<double> scale;
  // The output the board fills (Qt's name of the screen); empty for the primary one.
  std::string screen;
  // Nobody is at the board: file faults go to stderr, no box waits for an answer.
  bool unattended = false;
  // Let the screen saver and display power-off run as for any idle session.
  bool allowBlanking = false;
  // The MQTT broker's address (mqtt://host[:port], mqtts://…), before the settings' one.
  std::string mqtt;
  // Why the line cannot be followed; empty when it can.
  std::string error;
};

// Reads `ledboard [--scale N] [--screen NAME] [--unattended] [--allow-blanking] [--user-folder]
// [FOLDER]`, `--help` and `--version`.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string UsageText();

}  // namespace ledboard
