#include "window/wayland_dialog_placement.h"

#include "window/qt_wayland_global.h"

#include <wayland-client.h>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>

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

bool IsDialog(const QWindow* window) {
  return window->transientParent() != nullptr && window->modality() != Qt::NonModal;
}

}  // namespace

WaylandDialogPlacement::WaylandDialogPlacement() {
  // Its events (a gtk_surface1's configure) are read and dropped as they come.
  const OwnQueueGlobal bound = BindOnOwnQueue(kGtkShellInterface, 1);
  queue_ = bound.queue;
  shell_ = bound.global;
  if (shell_ != nullptr) qApp->installEventFilter(this);
}

WaylandDialogPlacement::~WaylandDialogPlacement() {
  if (shell_ != nullptr) qApp->removeEventFilter(this);
  for (wl_proxy* surface : std::as_const(surfaces_)) wl_proxy_destroy(surface);
  if (shell_ != nullptr) wl_proxy_destroy(shell_);
  if (queue_ != nullptr) {
    if (wl_display* display = QtWaylandDisplay()) wl_display_flush(display);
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
  wl_surface* surface = QtWaylandSurface(dialog);
  if (surface == nullptr) return;
  wl_proxy* gtkSurface =
      wl_proxy_marshal_flags(shell_, kGetGtkSurface, &kGtkSurfaceInterface, 1, 0, nullptr, surface);
  wl_proxy_marshal_flags(gtkSurface, kSetModal, nullptr, 1, 0);
  surfaces_.insert(dialog, gtkSurface);
  wl_display* display = QtWaylandDisplay();
  wl_display_flush(display);
  wl_display_dispatch_queue_pending(display, queue_);
}

}  // namespace ledboard
