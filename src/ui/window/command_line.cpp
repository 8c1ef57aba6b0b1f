/*
 * Turns the board's arguments into a CommandLine and supplies the usage text. ParseCommandLine
 * goes through them once, left to right, with OptionValue handling the options that take a value.
 * Nothing is thrown for a bad argument: the parse stops at the first one and leaves a message in
 * the result's error, which the caller has to check before using the other fields. The folder is
 * checked after the loop, when the whole line is known.
 */
#include "window/command_line.h"

#include <cstdlib>
#include <filesystem>

#include "control/mqtt_topics.h"

namespace ledboard {

// The send and notify forms are described here, but ParseCommandLine has no case for them: it
// would take the word "send" as FOLDER.
std::string UsageText() {
  return "Usage: ledboard [OPTION]... [FOLDER]\n"
         "       ledboard send [--headline | --split] N TEXT [--folder DIR | --user-folder]\n"
         "       ledboard notify TEXT | pause | resume | status [--folder DIR | --user-folder]\n"
         "Shows an LED message board full screen, with the message files of FOLDER\n"
         "(the working directory when none is given). `ledboard send` sets a message, through\n"
         "the running board or by writing its file (see ledboard send --help); the other\n"
         "commands reach the running board on the session bus (see ledboard notify --help).\n"
         "\n"
         "  --user-folder  the user's own message folder (Documents/ledboard), made and\n"
         "                 filled with the sample messages on first use\n"
         "  --scale N      draw the panel at N times its size instead of fitting the screen\n"
         "  --screen NAME  fill the output of that name (as the display server names it:\n"
         "                 HDMI-1, DP-2, ...) instead of the primary one\n"
         "  --unattended   nobody is at the board: a missing, unreadable or too large\n"
         "                 message file, or a font that cannot draw a text, is one line on\n"
         "                 stderr (once until the file changes) instead of a box to answer\n"
         "  --allow-blanking  let the screen saver and display power-off run; by default\n"
         "                 the board keeps the screen on while it runs\n"
         "  --mqtt URL     take commands from an MQTT broker and keep the board's state there\n"
         "                 (mqtt://host[:port] or mqtts://host[:port]; also the [Mqtt] section\n"
         "                 of the settings, see the README)\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n";
}

namespace {

// The value of `--name VALUE` or `--name=VALUE` at arguments[i] (i moves past it); none when
// the argument is another one. A missing value is an error.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       const std::string& name, const char* needs,
                                       std::string& error) {
  const std::string& a = arguments[i];
  if (a == name) {
    // The empty string, rather than none, brings the caller into this option's branch, where it
    // finds the error.
    if (i + 1 >= arguments.size()) {
      error = name + " needs " + needs;
      return std::string();
    }
    // The next argument is taken whatever it looks like: "--screen --help" asks for an output
    // named "--help".
    return arguments[++i];
  }
  // The "=" belongs to the match, so "--scale=2" gives "2" while "--scaleX" is left to be reported
  // as unknown. "--scale=" gives an empty value without an error, which the caller has to deal
  // with.
  if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Tells a FOLDER on the command line, even an empty one, from whatever line.folder holds by
  // default.
  bool folderGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (auto value = OptionValue(arguments, i, "--scale", "a number", line.error)) {
      // The loop returns at the first error, so one found here can only come from the call just
      // made.
      if (!line.error.empty()) return line;
      char* end = nullptr;
      const double scale = std::strtod(value->c_str(), &end);
      // strtod stops at the first character it cannot use, so "2x" leaves end at the "x". An empty
      // value leaves it at the terminator and needs its own test. The range is written as a
      // negation so that "nan", which fails every comparison, is refused too.
      if (value->empty() || *end != '\0' || !(scale >= 0.1 && scale <= 16)) {
        line.error = "--scale takes a number from 0.1 to 16, not '" + *value + "'";
        return line;
      }
      line.scale = scale;
      continue;
    }
    if (auto value = OptionValue(arguments, i, "--mqtt", "the broker's address", line.error)) {
      if (!line.error.empty()) return line;
      std::string why;
      // Only the validity of the address matters here; the text is kept as it was given.
      if (!ParseMqttUrl(*value, why)) {
        line.error = why;
        return line;
      }
      line.mqtt = *value;
      continue;
    }
    if (auto value = OptionValue(arguments, i, "--screen", "the name of an output", line.error)) {
      if (!line.error.empty()) return line;
      // Reached with "--screen=", which OptionValue accepts. Whether such an output exists is not
      // checked here.
      if (value->empty()) {
        line.error = "--screen needs the name of an output";
        return line;
      }
      line.screen = *value;
      continue;
    }
    if (a == "--help" || a == "-h") {
      line.help = true;
    } else if (a == "--version") {
      line.version = true;
    } else if (a == "--user-folder") {
      line.userFolder = true;
    } else if (a == "--unattended") {
      line.unattended = true;
    } else if (a == "--allow-blanking") {
      line.allowBlanking = true;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" does not come here: it counts as a folder name.
      line.error = "unknown option '" + a + "' (see --help)";
      return line;
    } else if (folderGiven) {
      line.error = "one message folder only, not also '" + a + "'";
      return line;
    } else {
      line.folder = a;
      folderGiven = true;
    }
  }
  // Help and version win over the folder checks, so "--help missing" still shows the help. An
  // unknown option is an error even beside them, as the loop has already returned.
  if (line.help || line.version) return line;
  if (folderGiven && line.userFolder) {
    line.error = "a FOLDER or --user-folder, not both";
    return line;
  }
  if (folderGiven) {
    // With an error_code these calls do not throw when the file system fails. A default folder is
    // not checked at all.
    std::error_code ec;
    if (!std::filesystem::exists(line.folder, ec)) {
      line.error = "no such folder: " + line.folder;
    } else if (!std::filesystem::is_directory(line.folder, ec)) {
      line.error = "not a folder: " + line.folder;
    }
  }
  return line;
}

}  // namespace ledboard
