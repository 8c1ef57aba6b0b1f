/*
 * Finds Qt's Wayland handles and binds one compositor global on a separate event queue. The bind
 * takes its connection from the display lookup, then a registry listener fills a record on its
 * stack during one blocking roundtrip.
 */
#include "window/qt_wayland_global.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QGuiApplication>
#include <cstring>

namespace ledboard {
namespace {

struct Wanted {
  const wl_interface* interface;
  uint32_t version;
  wl_proxy* found = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  auto* wanted = static_cast<Wanted*>(data);
  // The first match wins, so a second global of the same interface leaves no extra proxy to
  // destroy.
  if (wanted->found != nullptr || std::strcmp(interface, wanted->interface->name) != 0) return;
  wanted->found =
      static_cast<wl_proxy*>(wl_registry_bind(registry, name, wanted->interface, wanted->version));
}
// Needed though empty: libwayland aborts on an event whose listener entry is null.
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

}  // namespace

wl_display* QtWaylandDisplay() {
  if (QGuiApplication::platformName() != "wayland") return nullptr;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  return native != nullptr
             ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
             : nullptr;
}

wl_surface* QtWaylandSurface(QWindow* window) {
  // A non-null display also proves the native interface used below is non-null.
  if (window == nullptr || QtWaylandDisplay() == nullptr) return nullptr;
  return static_cast<wl_surface*>(
      QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
}

OwnQueueGlobal BindOnOwnQueue(const wl_interface& interface, uint32_t version) {
  OwnQueueGlobal result;
  wl_display* display = QtWaylandDisplay();
  if (display == nullptr) return result;
  result.queue = wl_display_create_queue(display);
  // The registry inherits the wrapper's queue at creation; set afterwards, its first events could
  // already land on the default queue.
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), result.queue);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  Wanted wanted{&interface, version};
  wl_registry_add_listener(registry, &kRegistryListener, &wanted);
  wl_display_roundtrip_queue(display, result.queue);
  // Destroyed before returning, since its listener data points at the local record; the bound
  // global lives on.
  wl_registry_destroy(registry);
  result.global = wanted.found;
  return result;
}

}  // namespace ledboard
