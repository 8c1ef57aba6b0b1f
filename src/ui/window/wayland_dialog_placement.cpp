#include "window/wayland_dialog_placement.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <cstring>

namespace ledboard {
namespace {

// The two interfaces of GTK's protocol, version 1, as a protocol scanner would describe them:
// requests and events by their order in the protocol, which is their opcode.
extern const wl_interface kGtkSurfaceInterface;
const wl_interface* const kGetGtkSurfaceTypes[] = {&kGtkSurfaceInterface, &wl_surface_interface};
const wl_interface* const kStringTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* const kUintTypes[] = {nullptr};
const wl_interface* const kSurfaceTypes[] = {&kGtkSurfaceInterface};
const wl_message kShellRequests[] = {
    {"get_gtk_surface", "no", const_cast<const wl_interface**>(kGetGtkSurfaceTypes)},
    {"set_startup_id", "?s", const_cast<const wl_interface**>(kStringTypes)},
    {"system_bell", "?o", const_cast<const wl_interface**>(kSurfaceTypes)},
};
const wl_message kShellEvents[] = {
    {"capabilities", "u", const_cast<const wl_interface**>(kUintTypes)},
};
const wl_interface kGtkShellInterface = {"gtk_shell1", 1, 3, kShellRequests, 1, kShellEvents};
const wl_message kSurfaceRequests[] = {
    {"set_dbus_properties", "?s?s?s?s?s?s", const_cast<const wl_interface**>(kStringTypes)},
    {"set_modal", "", nullptr},
    {"unset_modal", "", nullptr},
    {"present", "u", const_cast<const wl_interface**>(kUintTypes)},
};
const wl_message kSurfaceEvents[] = {
    {"configure", "a", const_cast<const wl_interface**>(kUintTypes)},
};
const wl_interface kGtkSurfaceInterface = {"gtk_surface1",   1, 4,
                                           kSurfaceRequests, 1, kSurfaceEvents};
constexpr uint32_t kGetGtkSurface = 0;
constexpr uint32_t kSetModal = 1;

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, kGtkShellInterface.name) != 0) return;
  *static_cast<wl_proxy**>(data) =
      static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kGtkShellInterface, 1));
}
void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

wl_display* QtDisplay() {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  return native != nullptr
             ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
             : nullptr;
}

bool IsDialog(const QWindow* window) {
  return window->transientParent() != nullptr && window->modality() != Qt::NonModal;
}

}  // namespace

WaylandDialogPlacement::WaylandDialogPlacement() {
  if (QGuiApplication::platformName() != "wayland") return;
  wl_display* display = QtDisplay();
  if (display == nullptr) return;
  // Looked up on a queue of this object's own: Qt's thread that reads the display never calls
  // into it. Its events (a gtk_surface1's configure) are read and dropped as they come.
  queue_ = wl_display_create_queue(display);
  auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
  wl_registry* registry = wl_display_get_registry(wrapped);
  wl_proxy_wrapper_destroy(wrapped);
  wl_registry_add_listener(registry, &kRegistryListener, &shell_);
  wl_display_roundtrip_queue(display, queue_);
  wl_registry_destroy(registry);
  if (shell_ != nullptr) qApp->installEventFilter(this);
}

WaylandDialogPlacement::~WaylandDialogPlacement() {
  if (shell_ != nullptr) qApp->removeEventFilter(this);
  for (wl_proxy* surface : std::as_const(surfaces_)) wl_proxy_destroy(surface);
  if (shell_ != nullptr) wl_proxy_destroy(shell_);
  if (queue_ != nullptr) {
    if (wl_display* display = QtDisplay()) wl_display_flush(display);
    wl_event_queue_destroy(queue_);
  }
}

bool WaylandDialogPlacement::eventFilter(QObject* watched, QEvent* event) {
  // A dialog's first expose comes once the compositor has its window and before its first
  // frame, which is when mutter places it.
  if (event->type() == QEvent::Expose && watched->isWindowType()) {
    auto* window = static_cast<QWindow*>(watched);
    if (!surfaces_.contains(window) && IsDialog(window)) Mark(window);
  } else if (watched->isWindowType() && surfaces_.contains(static_cast<QWindow*>(watched))) {
    // A dialog hidden loses its surface (Qt makes a new one when it is shown again).
    const bool hidden = event->type() == QEvent::Hide;
    const bool destroyed = event->type() == QEvent::PlatformSurface &&
                           static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                               QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed;
    if (hidden || destroyed) wl_proxy_destroy(surfaces_.take(static_cast<QWindow*>(watched)));
  }
  return false;
}

void WaylandDialogPlacement::Mark(QWindow* dialog) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* surface = native != nullptr
                      ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", dialog))
                      : nullptr;
  if (surface == nullptr) return;
  wl_proxy* gtkSurface =
      wl_proxy_marshal_flags(shell_, kGetGtkSurface, &kGtkSurfaceInterface, 1, 0, nullptr, surface);
  wl_proxy_marshal_flags(gtkSurface, kSetModal, nullptr, 1, 0);
  surfaces_.insert(dialog, gtkSurface);
  wl_display* display = QtDisplay();
  wl_display_flush(display);
  wl_display_dispatch_queue_pending(display, queue_);
}

}  // namespace ledboard
