/*
 * Switches compositor outputs on or off with hand-written descriptions of the output power
 * protocol, as libwayland needs them to encode requests and decode events.
 * SwitchWaylandOutputPower binds the manager, asks it for one power object per chosen output and
 * queues the mode for each. A single roundtrip then sends it all and brings back any failures,
 * which the listener notes in a flag per output.
 */
#include "wayland_output_power.h"

#include <wayland-client.h>

#include "wayland_outputs.h"

#include <cstring>
#include <vector>

namespace ledboard {
namespace {

// The two interfaces of the protocol as a protocol scanner would describe them: requests and
// events by their order in the protocol, which is their opcode.
extern const wl_interface kPowerInterface;
// One entry for each argument in the signature "no": n is the new power object, o the wl_output it
// is for.
const wl_interface* const kGetPowerTypes[] = {&kPowerInterface, &wl_output_interface};
const wl_interface* const kUintTypes[] = {nullptr};
const wl_message kManagerRequests[] = {
    {"get_output_power", "no", const_cast<const wl_interface**>(kGetPowerTypes)},
    {"destroy", "", nullptr},
};
// After name and version come the request count with its table and the event count with its table;
// each count must match its table.
const wl_interface kManagerInterface = {
    "zwlr_output_power_manager_v1", 1, 2, kManagerRequests, 0, nullptr};
const wl_message kPowerRequests[] = {
    {"set_mode", "u", const_cast<const wl_interface**>(kUintTypes)},
    {"destroy", "", nullptr},
};
const wl_message kPowerEvents[] = {
    {"mode", "u", const_cast<const wl_interface**>(kUintTypes)},
    {"failed", "", nullptr},
};
const wl_interface kPowerInterface = {"zwlr_output_power_v1", 1, 2,
                                      kPowerRequests,         2, kPowerEvents};
constexpr uint32_t kGetOutputPower = 0;
constexpr uint32_t kDestroy = 1;
constexpr uint32_t kSetMode = 0;

void OnPowerMode(void*, wl_proxy*, uint32_t) {}
void OnPowerFailed(void* data, wl_proxy*) { *static_cast<bool*>(data) = true; }
struct PowerListener {
  void (*mode)(void*, wl_proxy*, uint32_t);
  void (*failed)(void*, wl_proxy*);
};
// libwayland picks the handler by event opcode, so the members keep the order of kPowerEvents:
// mode, then failed.
const PowerListener kPowerListener = {OnPowerMode, OnPowerFailed};

}  // namespace

std::optional<std::string> SwitchWaylandOutputPower(const std::string& output, bool on) {
  WaylandConnection connection;
  if (!connection.connected()) return "no Wayland compositor to ask ($WAYLAND_DISPLAY)";
  wl_proxy* manager = connection.Bind(kManagerInterface, 1);
  if (manager == nullptr) {
    return "the compositor cannot switch its outputs off (it has no output power protocol)";
  }
  // An output name that matches nothing leaves this false, and the loop below then takes every
  // output.
  bool named = false;
  for (const WaylandConnection::Output& o : connection.outputs()) named = named || o.name == output;
  struct Switch {
    std::string name;
    wl_proxy* power = nullptr;
    bool failed = false;
  };
  // Sized for all outputs before the loop, because each listener keeps a pointer to its element's
  // failed flag; growing the vector later would move the flags.
  std::vector<Switch> switches(connection.outputs().size());
  std::size_t n = 0;
  for (const WaylandConnection::Output& o : connection.outputs()) {
    if (named && o.name != output) continue;
    Switch& s = switches[n++];
    s.name = o.name;
    s.power =
        wl_proxy_marshal_flags(manager, kGetOutputPower, &kPowerInterface, 1, 0, nullptr, o.output);
    wl_proxy_add_listener(
        s.power, reinterpret_cast<void (**)(void)>(const_cast<PowerListener*>(&kPowerListener)),
        &s.failed);
    wl_proxy_marshal_flags(s.power, kSetMode, nullptr, 1, 0, on ? 1u : 0u);
  }
  // The handlers run in here, so the failed flags mean nothing before this returns.
  wl_display_roundtrip(connection.display());
  std::optional<std::string> why;
  if (n == 0) why = "the compositor has no output";
  for (std::size_t i = 0; i < n; ++i) {
    // When several outputs fail, the last one is the one named.
    if (switches[i].failed) why = "the compositor did not switch the output " + switches[i].name;
    wl_proxy_marshal_flags(switches[i].power, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  }
  wl_proxy_marshal_flags(manager, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  return why;
}

}  // namespace ledboard
