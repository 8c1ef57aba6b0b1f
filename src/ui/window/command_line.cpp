#include "window/command_line.h"

#include <cstdlib>
#include <filesystem>

namespace ledboard {

std::string UsageText() {
  return "Usage: ledboard [OPTION]... [FOLDER]\n"
         "Shows an LED message board full screen, with the message files of FOLDER\n"
         "(the working directory when none is given).\n"
         "\n"
         "  --user-folder  the user's own message folder (Documents/ledboard), made and\n"
         "                 filled with the sample messages on first use\n"
         "  --scale N      draw the panel at N times its size instead of fitting the screen\n"
         "  --help         show this help and exit\n"
         "  --version      show the version and exit\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool folderGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      line.help = true;
    } else if (a == "--version") {
      line.version = true;
    } else if (a == "--user-folder") {
      line.userFolder = true;
    } else if (a == "--scale" || a.rfind("--scale=", 0) == 0) {
      std::string value;
      if (a == "--scale") {
        if (i + 1 >= arguments.size()) {
          line.error = "--scale needs a number";
          return line;
        }
        value = arguments[++i];
      } else {
        value = a.substr(8);
      }
      char* end = nullptr;
      const double scale = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(scale >= 0.1 && scale <= 16)) {
        line.error = "--scale takes a number from 0.1 to 16, not '" + value + "'";
        return line;
      }
      line.scale = scale;
    } else if (a.size() > 1 && a[0] == '-') {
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
  if (line.help || line.version) return line;
  if (folderGiven && line.userFolder) {
    line.error = "a FOLDER or --user-folder, not both";
    return line;
  }
  if (folderGiven) {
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
