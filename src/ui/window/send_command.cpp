/*
 * Parses and carries out the command lines that act on a board: one sets a message, the others
 * notify, pause, resume, ask for the state or switch the display. A parser stops at the first
 * mistake and leaves it in error; the Run functions look at neither error nor help, so the caller
 * must do so first. Each Run function reads standard input if asked, settles the folder and checks
 * the text before it looks for a board. Without a board, send writes the message itself through
 * ControlCore, while the other commands end with 1. Complaints go to stderr, which keeps stdout
 * for the state's JSON.
 */
#include "window/send_command.h"

#include <unistd.h>

#include <QString>
#include <cstdio>
#include <cstdlib>

#include "bus/board_bus_client.h"
#include "control/control_core.h"
#include "cp932.h"
#include "posix_files.h"
#include "window/message_folder.h"

namespace ledboard {
namespace {

// More than any message file can hold in any encoding: a larger input is refused unread.
constexpr std::size_t kMaxInput = 1 << 20;

// Reads until the end of the input or until the text has passed kMaxInput. The limit is tested
// after the append, so the text may come back up to 4096 bytes over it, cut off there, and goes on
// to the caller's text check. No value means that read failed; an empty input is an empty string.
std::optional<std::string> ReadStandardInput() {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n == 0) return text;
    if (n < 0) return std::nullopt;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > kMaxInput) return text;
  }
}

constexpr char kOneFolder[] = "--folder or --user-folder, not both";

// Whether arguments[i] is a folder option: --folder DIR (i then passes DIR), --folder=DIR or
// --user-folder. error says what is wrong with one.
bool FolderOption(const std::vector<std::string>& arguments, std::size_t& i, std::string& folder,
                  bool& userFolder, std::string& error) {
  // The result is true for a folder option even when it is a wrong one, so callers look at error
  // after a true result.
  const std::string& a = arguments[i];
  if (a == "--user-folder") {
    userFolder = true;
  } else if (a == "--folder" || a.rfind("--folder=", 0) == 0) {
    if (a == "--folder" && i + 1 >= arguments.size()) {
      error = "--folder needs a folder";
    } else {
      // "--folder=" is 9 characters long, so --folder=/srv gives /srv. In the two-word form ++i
      // steps onto DIR, and the caller's own ++i then passes it; without that, DIR would be taken
      // as an operand.
      folder = a == "--folder" ? arguments[++i] : a.substr(9);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The range 1 to 10 and the exit statuses told here are fixed in ParseSendCommand, RunSendCommand
// and Finish, so a change there needs one here.
std::string SendUsageText() {
  return "Usage: ledboard send [--headline | --split] N TEXT [--folder DIR | --user-folder]\n"
         "Sets message N (1 to 10) to TEXT; TEXT - reads the text from standard input. A\n"
         "running board that serves the folder writes the message file itself; without one,\n"
         "the file is written here. The board shows it at that message's next pass.\n"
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
         "nothing is written. Exit status: 0 when the message is set, 2 when it is not, 1\n"
         "when the board that serves the folder does not answer.\n";
}

SendCommand ParseSendCommand(const std::vector<std::string>& arguments) {
  SendCommand command;
  std::vector<std::string> operands;
  // kind starts as kStandard and cannot tell whether an option was given. The flag also refuses
  // the same option twice.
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
    } else if (FolderOption(arguments, i, command.folder, command.userFolder, command.error)) {
      // Known options are matched before this point wherever they stand, also after N. An unknown
      // word with a dash is an error only while there is no operand: "send -x 3" is refused, "send
      // 3 -x" sets message 3 to "-x". A lone "-" is an operand at any place.
      if (!command.error.empty()) return command;
    } else if (a.size() > 1 && a[0] == '-' && operands.size() < 1) {
      command.error = "unknown option '" + a + "' (see ledboard send --help)";
      return command;
    } else {
      // After N, anything is the text, even when it begins with a dash.
      operands.push_back(a);
    }
  }
  // Tested after the loop, so that the two options are caught in either order.
  if (!command.folder.empty() && command.userFolder) {
    command.error = kOneFolder;
    return command;
  }
  // A text of several words must come as one argument: "send 3 good morning" has three operands
  // and is refused.
  if (operands.size() != 2) {
    command.error = "send takes a message number and a text (see ledboard send --help)";
    return command;
  }
  const std::string& number = operands[0];
  char* end = nullptr;
  const long n = std::strtol(number.c_str(), &end, 10);
  // end is where strtol stopped, so "3x" fails on the x. A number too large for long is clamped to
  // its limit and fails the range test, as 0 and 11 do.
  if (number.empty() || *end != '\0' || n < 1 || n > 10) {
    command.error = "the message number is 1 to 10, not '" + number + "'";
    return command;
  }
  command.number = static_cast<int>(n);
  command.textFromInput = operands[1] == "-";
  if (!command.textFromInput) command.text = operands[1];
  return command;
}

namespace {

std::optional<QString> Folder(const std::string& folder, bool userFolder) {
  QString why;
  const std::optional<QString> chosen = ChosenMessageFolder(folder, userFolder, &why);
  if (!chosen) std::fprintf(stderr, "ledboard: %s\n", qPrintable(why));
  return chosen;
}

bool ReadTextFromInput(std::string& text) {
  const std::optional<std::string> input = ReadStandardInput();
  if (!input) {
    // perror tells the reason from errno, so no call that may change errno belongs between the
    // failed read and this line.
    std::perror("ledboard: cannot read the text from standard input");
    return false;
  }
  text = *input;
  return true;
}

// The same words name the kind to a board on the bus and to the ControlCore used here, so both
// ways must know them.
const char* KindName(MessageKind kind) {
  return kind == MessageKind::kStandard   ? "comment"
         : kind == MessageKind::kHeadline ? "headline"
                                          : "comment_split";
}

// A board's answer as the exit status.
int Finish(const BoardBusClient::Answer& answer) {
  // A refusal by the board gives 2, any other failure 1, so a script can tell a bad command from a
  // board that did not answer.
  if (answer.done) return 0;
  std::fprintf(stderr, "ledboard: %s\n", qPrintable(answer.error));
  return answer.refused ? 2 : 1;
}

}  // namespace

// Expects a command that parsed without error. The steps that can fail with 2 on their own come
// first, so a bad folder or text is reported without a board being asked.
int RunSendCommand(SendCommand command) {
  if (command.textFromInput && !ReadTextFromInput(command.text)) return 2;
  const std::optional<QString> folder = Folder(command.folder, command.userFolder);
  if (!folder) return 2;
  // The session bus carries only valid UTF-8: a text that is not is refused here, by the rules
  // the board would apply.
  if (const std::optional<std::string> why = UnshowableText(command.text)) {
    std::fprintf(stderr, "ledboard: %s\n", why->c_str());
    return 2;
  }
  BoardBusClient client;
  // Once a board is found its answer is final: if the call fails, the file is not written here
  // instead, and the status is the one Finish gives.
  if (const std::optional<QString> board = client.FindBoard(*folder)) {
    return Finish(client.Call(*board, "SetMessage",
                              {QString(KindName(command.kind)), uint(command.number),
                               QString::fromStdString(command.text)}));
  }
  PosixFiles files(folder->toStdString());
  IconvCp932Codec codec;
  MessageWriter writer(files, codec);
  ControlCore control(writer, codec);
  std::optional<std::string> refusal;
  // refusal is read as soon as SetMessage returns, so the callback has to run before that; it also
  // refers to a local variable and must not be kept for later. A callback without a reason leaves
  // refusal empty, which means success.
  control.SetMessage(KindName(command.kind), command.number, command.text,
                     [&](const std::optional<std::string>& why) { refusal = why; });
  if (refusal) {
    std::fprintf(stderr, "ledboard: %s\n", refusal->c_str());
    return 2;
  }
  return 0;
}

// A verb added here also needs its operand count in ParseBoardCommand and its method in
// RunBoardCommand, where a verb without a branch of its own is sent as Resume.
bool IsBoardCommand(const std::string& verb) {
  return verb == "notify" || verb == "pause" || verb == "resume" || verb == "status" ||
         verb == "display";
}

std::string BoardCommandUsageText() {
  return "Usage: ledboard notify [--folder DIR | --user-folder] [--] TEXT\n"
         "       ledboard pause | resume | status [--folder DIR | --user-folder]\n"
         "       ledboard display off | on [--folder DIR | --user-folder]\n"
         "Commands for the running board, found on the session bus (with a folder, the board\n"
         "that serves it):\n"
         "\n"
         "  notify TEXT  shows TEXT once, as the next message (TEXT - reads standard input);\n"
         "               up to 8 notices wait their turn, and a ninth is refused\n"
         "  pause        stands the board still, as a left click does, without the settings\n"
         "  resume       lets it go on\n"
         "  status       prints one line of JSON: the mode, the message now showing, whether\n"
         "               the board is paused, and the last problem it met\n"
         "  display off  switches the board's screen off (DPMS on X11, the output's power on\n"
         "               wlroots compositors); the board pauses until display on\n"
         "\n"
         "Exit status: 0 when done, 1 when no board is running, 2 when the board refuses.\n";
}

BoardCommand ParseBoardCommand(const std::string& verb, const std::vector<std::string>& arguments) {
  BoardCommand command;
  command.verb = verb;
  std::vector<std::string> operands;
  bool optionsEnded = false;  // after "--", a text that begins with a dash
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    // Tested before everything else, so that after "--" even option names are operands: "notify --
    // --help" shows the text "--help".
    if (optionsEnded) {
      operands.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      command.help = true;
      return command;
    } else if (FolderOption(arguments, i, command.folder, command.userFolder, command.error)) {
      if (!command.error.empty()) return command;
    } else if (a.size() > 1 && a[0] == '-' && operands.empty()) {
      command.error = "unknown option '" + a + "' (see ledboard " + verb + " --help)";
      return command;
    } else {
      operands.push_back(a);
    }
  }
  if (!command.folder.empty() && command.userFolder) {
    command.error = kOneFolder;
    return command;
  }
  const std::size_t wanted = verb == "notify" || verb == "display" ? 1 : 0;
  // Comes before the general count, so that a missing word, a wrong one and one too many all get
  // the message that names on and off.
  if (verb == "display" &&
      (operands.size() != 1 || (operands[0] != "on" && operands[0] != "off"))) {
    command.error = "display takes on or off (see ledboard display --help)";
    return command;
  }
  if (operands.size() != wanted) {
    command.error = verb == "notify" ? "notify takes a text (see ledboard notify --help)"
                                     : verb + " takes no text (see ledboard " + verb + " --help)";
    return command;
  }
  if (verb == "display") {
    command.displayOn = operands[0] == "on";
    return command;
  }
  if (verb == "notify") {
    // "-" stands for standard input after "--" as well, since operands do not record how they were
    // given.
    command.textFromInput = operands[0] == "-";
    if (!command.textFromInput) command.text = operands[0];
  }
  return command;
}

int RunBoardCommand(BoardCommand command) {
  if (command.textFromInput && !ReadTextFromInput(command.text)) return 2;
  std::optional<QString> folder;
  // Unlike send, no folder is filled in when none is given: folder stays without a value, and
  // FindBoard is asked without one.
  if (!command.folder.empty() || command.userFolder) {
    folder = Folder(command.folder, command.userFolder);
    if (!folder) return 2;
  }
  if (const std::optional<std::string> why = UnshowableText(command.text)) {
    std::fprintf(stderr, "ledboard: %s\n", why->c_str());
    return 2;
  }
  BoardBusClient client;
  const std::optional<QString> board = client.FindBoard(folder);
  if (!board) {
    if (folder) {
      std::fprintf(stderr, "ledboard: %s for %s\n", kNoBoard, qPrintable(*folder));
    } else {
      std::fprintf(stderr, "ledboard: %s\n", kNoBoard);
    }
    return 1;
  }
  // status is the one verb that prints an answer, so it goes through State and leaves before the
  // calls that report only done or refused.
  if (command.verb == "status") {
    QString why;
    const std::optional<BoardState> state = client.State(*board, &why);
    if (!state) {
      std::fprintf(stderr, "ledboard: the board does not tell its state: %s\n", qPrintable(why));
      return 1;
    }
    std::printf("%s\n", BoardStateJson(*state).c_str());
    return 0;
  }
  // Arguments follow the verb: notify sends its text, display a bool (true for on), pause and
  // resume an empty list.
  QList<QVariant> arguments;
  if (command.verb == "notify") arguments << QString::fromStdString(command.text);
  if (command.verb == "display") arguments << command.displayOn;
  const QString method = command.verb == "notify"    ? "Notify"
                         : command.verb == "pause"   ? "Pause"
                         : command.verb == "display" ? "SwitchDisplay"
                                                     : "Resume";
  return Finish(client.Call(*board, method, arguments));
}

}  // namespace ledboard
