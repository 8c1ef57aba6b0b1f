#include "window/display_app.h"
#include "window/termination_signals.h"

int main(int argc, char** argv) {
  // Before anything else: a service manager may stop the board while it is still starting.
  // (Installed earlier still, from the executable's preinit array, X connections failed now
  // and then under AddressSanitizer; only the libraries' own start-up comes before main.)
  ledboard::CatchTerminationSignals();
  return ledboard::DisplayApp().Run(argc, argv);
}
