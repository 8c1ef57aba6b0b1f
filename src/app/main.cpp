#include "window/display_app.h"
#include "window/termination_signals.h"

int main(int argc, char** argv) {
  // Before anything else: a service manager may stop the board while it is still starting.
  ledboard::CatchTerminationSignals();
  return ledboard::DisplayApp().Run(argc, argv);
}
