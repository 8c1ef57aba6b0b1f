#pragma once

namespace ledboard {

// The program: sets up the platform, runs the board window until it closes, then shuts down.
class DisplayApp {
 public:
  // Returns the process exit code.
  int Run(int argc, char** argv);
};

}  // namespace ledboard
