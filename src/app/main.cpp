#include "window/display_app.h"
#include "window/termination_signals.h"

namespace {

// Termination signals are caught before any library's constructors run (Qt's take tens of
// milliseconds): a service manager may stop the board while it is still starting, and that
// must end it in order, not kill it.
[[gnu::used, gnu::section(".preinit_array")]] void (*const kCatchSignalsFirst)() =
    &ledboard::CatchTerminationSignals;

}  // namespace

int main(int argc, char** argv) { return ledboard::DisplayApp().Run(argc, argv); }
