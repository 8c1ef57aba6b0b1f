#pragma once

#include <optional>
#include <string>

namespace ledboard {

// Switches outputs of a wlroots compositor (sway, labwc, cage, …) off or on through its output
// power protocol (zwlr_output_power_manager_v1), over a Wayland connection of its own to
// $WAYLAND_DISPLAY, so that an X client of Xwayland can ask too. The output of that name, or
// every output when none has it (Xwayland names its screens otherwise). Nothing when done, or
// why not: no compositor, or one without the protocol.
//
// Threads: any; it keeps no state, and waits only for the compositor's answer.
std::optional<std::string> SwitchWaylandOutputPower(const std::string& output, bool on);

}  // namespace ledboard
