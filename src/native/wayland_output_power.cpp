#include "wayland_output_power.h"

#include <wayland-client.h>

#include <cstring>
#include <vector>

namespace ledboard {
namespace {

// The two interfaces of the protocol as a protocol scanner would describe them: requests and
// events by their order in the protocol, which is their opcode.
extern const wl_interface kPowerInterface;
const wl_interface* const kGetPowerTypes[] = {&kPowerInterface, &wl_output_interface};
const wl_interface* const kUintTypes[] = {nullptr};
const wl_message kManagerRequests[] = {
    {"get_output_power", "no", const_cast<const wl_interface**>(kGetPowerTypes)},
    {"destroy", "", nullptr},
};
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

struct Output {
  wl_output* output = nullptr;
  std::string name;
  wl_proxy* power = nullptr;
  bool failed = false;
};

struct Globals {
  wl_proxy* manager = nullptr;
  std::vector<Output*> outputs;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version) {
  auto* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, kManagerInterface.name) == 0) {
    globals->manager =
        static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
  } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
    auto* output = new Output;
    // Version 4 tells the output's name (wlroots 0.15 and later).
    output->output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, version < 4 ? version : 4));
    globals->outputs.push_back(output);
  }
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                const char*, int32_t) {}
void OnMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OnDone(void*, wl_output*) {}
void OnScale(void*, wl_output*, int32_t) {}
void OnName(void* data, wl_output*, const char* name) { static_cast<Output*>(data)->name = name; }
void OnDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone,
                                            OnScale,    OnName, OnDescription};

void OnPowerMode(void*, wl_proxy*, uint32_t) {}
void OnPowerFailed(void* data, wl_proxy*) { static_cast<Output*>(data)->failed = true; }
struct PowerListener {
  void (*mode)(void*, wl_proxy*, uint32_t);
  void (*failed)(void*, wl_proxy*);
};
const PowerListener kPowerListener = {OnPowerMode, OnPowerFailed};

}  // namespace

std::optional<std::string> SwitchWaylandOutputPower(const std::string& output, bool on) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return "no Wayland compositor to ask ($WAYLAND_DISPLAY)";
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  for (Output* o : globals.outputs) wl_output_add_listener(o->output, &kOutputListener, o);
  wl_display_roundtrip(display);
  std::optional<std::string> why;
  if (globals.manager == nullptr) {
    why = "the compositor cannot switch its outputs off (it has no output power protocol)";
  } else {
    bool named = false;
    for (const Output* o : globals.outputs) named = named || o->name == output;
    int switched = 0;
    for (Output* o : globals.outputs) {
      if (named && o->name != output) continue;
      o->power = wl_proxy_marshal_flags(globals.manager, kGetOutputPower, &kPowerInterface, 1, 0,
                                        nullptr, o->output);
      wl_proxy_add_listener(
          o->power, reinterpret_cast<void (**)(void)>(const_cast<PowerListener*>(&kPowerListener)),
          o);
      wl_proxy_marshal_flags(o->power, kSetMode, nullptr, 1, 0, on ? 1u : 0u);
      ++switched;
    }
    wl_display_roundtrip(display);
    for (const Output* o : globals.outputs) {
      if (o->failed) why = "the compositor did not switch the output " + o->name;
    }
    if (switched == 0) why = "the compositor has no output";
    for (Output* o : globals.outputs) {
      if (o->power != nullptr) {
        wl_proxy_marshal_flags(o->power, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
      }
    }
    wl_proxy_marshal_flags(globals.manager, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  }
  for (Output* o : globals.outputs) {
    wl_output_destroy(o->output);
    delete o;
  }
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return why;
}

}  // namespace ledboard
