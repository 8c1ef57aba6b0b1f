/*
 * Connects to the compositor and collects its globals and outputs in two roundtrips: the first
 * fills the list of globals, the second the position and name of each output bound from it. All of
 * this happens in the constructor, so the lists are complete for Bind and ListWaylandOutputs.
 * Without a compositor both lists stay empty.
 */
#include "wayland_outputs.h"

#include <wayland-client.h>

#include <cstring>

namespace ledboard {
namespace {

void OnGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
  static_cast<std::vector<WaylandConnection::Global>*>(data)->push_back({name, interface, version});
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnGeometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                const char*, const char*, int32_t) {
  auto* output = static_cast<WaylandConnection::Output*>(data);
  output->x = x;
  output->y = y;
}
void OnMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void OnDone(void*, wl_output*) {}
void OnScale(void*, wl_output*, int32_t) {}
void OnName(void* data, wl_output*, const char* name) {
  static_cast<WaylandConnection::Output*>(data)->name = name;
}
void OnDescription(void*, wl_output*, const char*) {}
// The handlers stand in the order of the wl_output events. Those that do nothing are still needed,
// as libwayland aborts on an event whose handler is null.
const wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone,
                                            OnScale,    OnName, OnDescription};

}  // namespace

WaylandConnection::WaylandConnection() {
  display_ = wl_display_connect(nullptr);
  if (display_ == nullptr) return;
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &kRegistryListener, &globals_);
  wl_display_roundtrip(display_);
  std::size_t count = 0;
  // This compares text, not pointers: Global holds the interface name as a std::string.
  for (const Global& g : globals_) count += g.interface == wl_output_interface.name;
  outputs_.reserve(count);  // the listeners keep pointers into it
  for (const Global& g : globals_) {
    if (g.interface != wl_output_interface.name) continue;
    Output& o = outputs_.emplace_back();
    o.output = static_cast<wl_output*>(
        wl_registry_bind(registry_, g.name, &wl_output_interface, g.version < 4 ? g.version : 4));
    wl_output_add_listener(o.output, &kOutputListener, &o);
  }
  wl_display_roundtrip(display_);
}

WaylandConnection::~WaylandConnection() {
  if (display_ == nullptr) return;
  for (Output& o : outputs_) wl_output_destroy(o.output);
  wl_registry_destroy(registry_);
  // Lets requests still queued, such as the destroys at the end of SwitchWaylandOutputPower, reach
  // the compositor before the connection closes.
  wl_display_roundtrip(display_);
  wl_display_disconnect(display_);
}

// The caller owns the proxy and must destroy it before this connection ends. The first global with
// a matching interface is taken, at the lower of the offered and the wanted version.
wl_proxy* WaylandConnection::Bind(const wl_interface& interface, unsigned version) {
  for (const Global& g : globals_) {
    if (g.interface == interface.name) {
      return static_cast<wl_proxy*>(wl_registry_bind(registry_, g.name, &interface,
                                                     g.version < version ? g.version : version));
    }
  }
  return nullptr;
}

std::vector<WaylandOutputPlace> ListWaylandOutputs() {
  WaylandConnection connection;
  std::vector<WaylandOutputPlace> places;
  for (const WaylandConnection::Output& o : connection.outputs())
    places.push_back({o.name, o.x, o.y});
  return places;
}

}  // namespace ledboard
