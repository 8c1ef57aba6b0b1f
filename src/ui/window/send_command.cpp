/*
 * Turns the arguments after `send` into a SendCommand, then carries it out. Parsing touches
 * neither files nor standard input: it records what was asked and stops at the first mistake, with
 * the reason in `error`. Running fetches the text from standard input if that was asked, settles
 * the folder and hands the message to a MessageWriter; a failure at any of these ends with a line
 * on stderr and status 2.
 */
#include "window/send_command.h"

#include <unistd.h>

#include <QString>
#include <cstdio>
#include <cstdlib>

#include "cp932.h"
#include "posix_files.h"
#include "window/message_folder.h"

namespace ledboard {
namespace {

// More than any message file can hold in any encoding: a larger input is refused unread.
constexpr std::size_t kMaxInput = 1 << 20;

// Collects the input up to its end, or until it passes kMaxInput. Nullopt means that a read
// failed, and the caller prints the reason from errno; an empty input is an empty text, not a
// failure.
std::optional<std::string> ReadStandardInput() {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) return text;
    if (n < 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(n));
    // Checked after each append, so the text ends at most 4096 bytes over the limit: an endless
    // input cannot fill the memory, and a text cut here is still too large.
    if (text.size() > kMaxInput) return text;
  }
}

}  // namespace

std::string SendUsageText() {
  return "Usage: ledboard send [--headline | --split] N TEXT [--folder DIR | --user-folder]\n"
         "Sets message N (1 to 10) to TEXT by writing its message file; TEXT - reads the text\n"
         "from standard input. The board shows it at that message's next pass.\n"
         "\n"
         "  (none)         the standard message, commentN.txt\n"
         "  --headline     the upper row of split message N, headlineN.txt\n"
         "  --split        the lower row of split message N, comment_splitN.txt\n"
         "  --folder DIR   the message folder (the working directory when none is given)\n"
         "  --user-folder  the user's own message folder (Documents/ledboard)\n"
         "\n"
         "The text is UTF-8; it is written in Shift-JIS where that holds it, else in UTF-8.\n"
         "A text larger than a message holds (2047 bytes of Shift-JIS), one that is not valid\n"
         "UTF-8 or holds a control character other than tab and line ends is refused, and\n"
         "nothing is written. Exit status: 0 when the message is set, 2 when it is not.\n";
}

SendCommand ParseSendCommand(const std::vector<std::string>& arguments) {
  SendCommand command;
  std::vector<std::string> operands;
  bool kindGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      command.help = true;
      return command;
    }
    if (a == "--headline" || a == "--split") {
      if (kindGiven) {
        command.error = "one of --headline and --split, once";
        return command;
      }
      kindGiven = true;
      command.kind = a == "--headline" ? MessageKind::kHeadline : MessageKind::kSplitRow;
    } else if (a == "--user-folder") {
      command.userFolder = true;
    } else if (a == "--folder" || a.rfind("--folder=", 0) == 0) {
      if (a == "--folder" && i + 1 >= arguments.size()) {
        command.error = "--folder needs a folder";
        return command;
      }
      // The first form takes the next argument and steps past it, so that the loop does not see it
      // as an operand; the second drops the 9 characters of `--folder=`, which leaves `/srv` of
      // `--folder=/srv`.
      command.folder = a == "--folder" ? arguments[++i] : a.substr(9);
    } else if (a.size() > 1 && a[0] == '-' && operands.size() < 1) {
      // Reached only before the first operand: `--bold 3 x` is refused, while in `2 -5°C` the dash
      // is part of the text.
      command.error = "unknown option '" + a + "' (see ledboard send --help)";
      return command;
    } else {
      // After N, anything is the text, even when it begins with a dash.
      operands.push_back(a);
    }
  }
  if (!command.folder.empty() && command.userFolder) {
    command.error = "--folder or --user-folder, not both";
    return command;
  }
  if (operands.size() != 2) {
    command.error = "send takes a message number and a text (see ledboard send --help)";
    return command;
  }
  const std::string& number = operands[0];
  char* end = nullptr;
  const long n = std::strtol(number.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so `3x` leaves `end` on the x and is
  // refused. A number too large for a long comes back as LONG_MAX and fails the range check, so
  // errno need not be looked at.
  if (number.empty() || *end != '\0' || n < 1 || n > 10) {
    command.error = "the message number is 1 to 10, not '" + number + "'";
    return command;
  }
  command.number = static_cast<int>(n);
  command.textFromInput = operands[1] == "-";
  if (!command.textFromInput) command.text = operands[1];
  return command;
}

// Expects a command that parsed without an error or a call for help, as neither field is looked at
// here. It is taken by value because the text from standard input is filled in.
int RunSendCommand(SendCommand command) {
  if (command.textFromInput) {
    const std::optional<std::string> input = ReadStandardInput();
    if (!input) {
      std::perror("ledboard: cannot read the text from standard input");
      return 2;
    }
    command.text = *input;
  }
  QString why;
  const std::optional<QString> chosen =
      ChosenMessageFolder(command.folder, command.userFolder, &why);
  if (!chosen) {
    std::fprintf(stderr, "ledboard: %s\n", qPrintable(why));
    return 2;
  }
  const QString folder = *chosen;
  PosixFiles files(folder.toStdString());
  IconvCp932Codec codec;
  MessageWriter writer(files, codec);
  if (const std::optional<std::string> why =
          writer.SetMessage(command.kind, command.number, command.text)) {
    std::fprintf(stderr, "ledboard: %s\n", why->c_str());
    return 2;
  }
  return 0;
}

}  // namespace ledboard
